/*
 * Keeps the temporary folder in a global so that it lasts until exit; before installation the path
 * is an empty string.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> g_configHome;
}

void InstallTestEnvironment() {
    g_configHome = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/dialmap-test-XXXXXX");
    qputenv("XDG_CONFIG_HOME", g_configHome->path().toLocal8Bit());
}

QString TestConfigHome() {
    return g_configHome ? g_configHome->path() : QString();
}

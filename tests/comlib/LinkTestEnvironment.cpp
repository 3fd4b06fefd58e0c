/*
 * Sets link timeouts in the environment and writes the search setting below TestConfigHome, which
 * must be installed first, or the folder would start at the root.
 */
#include "LinkTestEnvironment.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

void InstallLinkTestEnvironment() {
    qputenv("DIALMAP_LINK_TIMEOUT_MS", QByteArray::number(kTestTimeoutMs));
    qputenv("DIALMAP_SEARCH_WINDOW_MS", "500");
    const QString folder = TestConfigHome() + QStringLiteral("/Veltrin Dovo/TELVane");
    QDir().mkpath(folder);
    QFile settings(folder + QStringLiteral("/Telvane.ini"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[Search]\r\nBroadcast=127.255.255.255\r\n");
}

/*
 * Installs the Japanese catalogues into the application and takes them out again. The two halves
 * share no variable: each translator is a child of the application under a fixed object name, and
 * removal finds it by that name.
 */
#include "gui/widgets/InterfaceTranslation.h"

#include "core/platform/CodePage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace {

constexpr const char* kTranslatorName = "dialmapInterfaceTranslator";

bool Install(QCoreApplication& app, const QString& file, const QString& folder = {}) {
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QString::fromLatin1(kTranslatorName));
    // A translator that fails to load or install is deleted at once, so it is neither counted nor
    // found by the removal.
    if (!translator->load(file, folder) || !app.installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace

int InstallInterfaceTranslation(QCoreApplication& app) {
    if (!dialmap::IsJapaneseInterface())
        return 0;
    int installed = 0;
    installed += Install(app, QStringLiteral(":/i18n/dialmap_ja.qm")) ? 1 : 0;
    // Qt asks translators in reverse order of installation, so this catalogue is consulted before
    // ours.
    installed += Install(app, QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                     ? 1
                     : 0;
    return installed;
}

QString InterfaceLanguageName() {
    // Without an installed catalogue that translates it, the source text "English" comes back.
    return QCoreApplication::translate("InterfaceTranslation", "English",
                                       "name of the interface language, in that language");
}

void RemoveInterfaceTranslation(QCoreApplication& app) {
    const auto translators = app.findChildren<QTranslator*>(QString::fromLatin1(kTranslatorName),
                                                            Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

#pragma once

class QCoreApplication;
class QString;

// Loads the Japanese translation of the widget labels (ours, embedded as
// ":/i18n/dialmap_ja.qm") and Qt's own (qtbase_ja.qm from Qt's translations folder, for the
// standard buttons) when the interface language is Japanese (1041). A catalogue that cannot be
// found is passed over silently. Answers how many catalogues were installed.
int InstallInterfaceTranslation(QCoreApplication& app);

// Removes and deletes the catalogues installed above.
void RemoveInterfaceTranslation(QCoreApplication& app);

// The name of the interface language in that language ("English", "日本語"), as the loaded
// catalogue gives it; it also tells whether our catalogue is in use.
QString InterfaceLanguageName();

#pragma once

#include "core/document/FileChooser.h"

#include <QStringList>

class QWidget;
namespace dialmap {
class ProfileFile;
}

// The platform's file dialogs. A dialog of a kind (FileKind) starts in the folder the last
// file of that kind was chosen in (FileFolders) and remembers the folder of the file chosen.
class CFileDialogChooser : public dialmap::FileChooser {
public:
    // The window the dialogs belong to.
    void SetOwner(QWidget* owner) { m_owner = owner; }
    // Where the folders are remembered; the program's settings file when none is set.
    void SetProfile(dialmap::ProfileFile* profile) { m_profile = profile; }

    std::optional<QString> ChooseOpenFile(const Request& request) override;
    std::optional<QString> ChooseSaveFile(const Request& request) override;

    // "description|pattern|..." as the string library gives it, as Qt name filters.
    static QStringList NameFilters(const QString& filter);

private:
    dialmap::ProfileFile& Profile() const;
    // The chosen file of a dialog that was accepted, remembered for its kind.
    std::optional<QString> Chosen(const QStringList& files, dialmap::FileKind kind) const;

    QWidget* m_owner = nullptr;
    dialmap::ProfileFile* m_profile = nullptr;
};

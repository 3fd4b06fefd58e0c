/*
 * Runs the open and save dialogs and gives back one path, or nullopt on cancel. Both start in the
 * folder kept for the request's kind, and an accepted path goes through Chosen, which remembers it
 * before returning it; a cancelled dialog changes nothing.
 */
#include "gui/widgets/CFileDialogChooser.h"

#include "core/document/FileFolders.h"
#include "core/platform/SettingsFile.h"

#include <QFileDialog>
#include <QFileInfo>

using namespace dialmap;

ProfileFile& CFileDialogChooser::Profile() const {
    return m_profile ? *m_profile : AppProfile();
}

std::optional<QString> CFileDialogChooser::Chosen(const QStringList& files, FileKind kind) const {
    if (files.isEmpty())
        return std::nullopt;
    FileFolders(Profile()).Remember(kind, files.first());
    return files.first();
}

// Reads the parts in pairs: "Data|*.dat;*.bin|" splits into three, the last has no partner and is
// passed over, and the result is "Data (*.dat *.bin)". A pair with an empty half is dropped.
QStringList CFileDialogChooser::NameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() || patterns.isEmpty())
            continue;
        patterns.replace(';', ' ');
        // Qt takes the patterns from the parentheses, so they are added only when the description
        // does not hold them yet.
        filters.append(description.contains(patterns) ? description
                                                      : description + " (" + patterns + ')');
    }
    return filters;
}

std::optional<QString> CFileDialogChooser::ChooseOpenFile(const Request& request) {
    QFileDialog dialog(m_owner, QString(),
                       FileFolders(Profile()).Folder(request.kind, request.folder));
    dialog.setObjectName(QStringLiteral("openDataFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(request.filter));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Chosen(dialog.selectedFiles(), request.kind);
}

std::optional<QString> CFileDialogChooser::ChooseSaveFile(const Request& request) {
    QFileDialog dialog(m_owner, QString(),
                       FileFolders(Profile()).Folder(request.kind, request.folder));
    dialog.setObjectName(QStringLiteral("saveDataFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(request.filter));
    // Qt appends this suffix only to a name typed without one.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Chosen(dialog.selectedFiles(), request.kind);
}

#pragma once

#include "core/format/ContactImport.h"
#include "directory/DirectorySource.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class CDlgDirectoryImport;
}
namespace dialmap {
class FileChooser;
class ProfileFile;
} // namespace dialmap
class QWidget;

// "Import from Directory": the server, base, filter, attribute map, certificates and bind of a
// company directory, a Test button, then Read, which reads the fax addresses for the confirmation.
// The directories used before come back from the settings file with everything but the password,
// which is asked here each time and never stored.
class CDlgDirectoryImport : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1590;

    // RULES judge the rows; SETTINGS keeps the directories used before. FILES null: the
    // platform's file dialog for the certificate file.
    CDlgDirectoryImport(const dialmap::ImportRules& rules, dialmap::ProfileFile& settings,
                        QWidget* parent = nullptr, dialmap::FileChooser* files = nullptr);
    ~CDlgDirectoryImport() override;

    // After Read: the rows and the entries without a fax number.
    dialmap::ContactRows TakeRows() { return std::move(m_rows); }
    // Whether a size limit ended the reading.
    bool Truncated() const { return m_truncated; }

    void accept() override;
    void reject() override;

    // The line that names a failure, in the interface language.
    static QString FailureText(const dialmap::DirectoryResult& result);

private:
    // The query of the fields; nullopt (and the reason shown) when the server is not an
    // address.
    std::optional<dialmap::DirectoryQuery> Query();
    // The attributes of the name, the fax number and the reading; nullopt (and the reason shown)
    // when a field is not attribute names.
    std::optional<dialmap::DirectoryMap> Map();
    void ShowMap(const dialmap::DirectoryMap& map);
    void OnTest();
    void OnRecentChosen(int index);
    void OnBrowse();
    void ShowFailure(const dialmap::DirectoryResult& result);
    void ShowStatus(const QString& text);
    // Runs WORK away from the window, which keeps drawing (with the wait cursor) but takes no
    // input until the directory has answered or the time limit has passed.
    dialmap::DirectoryResult Ask(const std::function<dialmap::DirectoryResult()>& work);

    std::unique_ptr<Ui::CDlgDirectoryImport> m_ui;
    const dialmap::ImportRules& m_rules;
    dialmap::ProfileFile& m_settings;
    dialmap::FileChooser* m_files;
    dialmap::ContactRows m_rows;
    bool m_truncated = false;
    bool m_busy = false;
};

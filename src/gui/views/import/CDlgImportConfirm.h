#pragma once

#include "core/format/ContactImport.h"
#include "core/format/CsvImport.h"
#include "gui/views/import/ImportFlow.h"

#include <QDialog>
#include <memory>

class ImportRowModel;
namespace Ui {
class CDlgImportConfirm;
}

// The file the confirmation reads: a CSV file with its column map, an address text file or a
// vCard file (rows from a directory are handed over with SetRows).
struct ImportSource {
    QString path;
    ImportKind kind = ImportKind::Csv;
    dialmap::CsvColumnMap map;
    bool asIs = false;
};

// "Confirmation of the imported contents" (146): the imported addresses with their marks, why a
// marked row is marked and what each row matches in the book, for review and correction; then
// Add (each row as chosen: into a free entry, over the entry it matches, or not at all) or
// Overwrite (every row, from a chosen entry on). The rows open sorted by name, or in the file's
// order with "as it is"; an overwrite writes them in the order shown.
class CDlgImportConfirm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 146;

    CDlgImportConfirm(ImportSource source, ImportDialogSession& session, QWidget* parent = nullptr);
    ~CDlgImportConfirm() override;

    // Reads the file into the list (with the wait cursor); false when it cannot be read.
    bool Load();
    // For tests and benchmarks: the rows as they stand, without a file.
    void SetRows(std::vector<dialmap::ImportRow> rows);
    const std::vector<dialmap::ImportRow>& Rows() const;
    // The contacts of a vCard file or a directory that gave no row, named under the list, and
    // whether a size limit ended the reading of the directory.
    void SetSkipped(const std::vector<dialmap::SkippedContact>& withoutFax,
                    const std::vector<dialmap::SkippedContact>& broken, bool truncated = false);
    // Why ROW is marked, in words: the tool tip of a marked row.
    static QString RowReasons(const dialmap::ImportRow& row, const dialmap::ImportRules& rules);

protected:
    // F2 and Enter in the list open the choice of the current row, whichever cell is current.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class RowFilter { All, New, Differs, Repeated, Same, Marked };

    void SetUpColumns();
    void ShowOriginColumn();
    // The entries of the target list that a vCard file or a directory no longer holds, each
    // with its choice: kept (the default) or deleted by Add.
    void SetUpMissingList();
    void ShowMissing(const std::vector<dialmap::RowMatch>& matches);
    std::vector<dialmap::EntryRef> ChosenForDelete() const;
    void SetUpMatchControls();
    void Rematch(const std::vector<bool>& keep);
    bool Shown(int row) const;
    void ApplyFilter();
    void ApplyFilter(int first, int last);
    void ShowChoice();
    void OnChoice();
    // Opens the cell editor of the current row's choice; false when the row has no other.
    bool EditChoice();
    void ShowOrder();
    std::vector<int> SelectedRows() const;
    void OnEdit();
    void OnAdd();
    void OnOverwrite();

    std::unique_ptr<Ui::CDlgImportConfirm> m_ui;
    ImportRowModel* m_model;
    ImportSource m_source;
    ImportDialogSession& m_session;
    // A limit ended the reading: the source may hold more, so nothing is offered for delete.
    bool m_incomplete = false;
};

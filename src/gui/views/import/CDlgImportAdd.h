#pragma once

#include "gui/views/import/ImportFlow.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class CDlgImportAdd;
}

// "Add new address" (133): the usable imported rows with a fax number on the left, the free
// entries of the abbreviated and dial lists on the right. The rows open paired, in order, with
// the free entries of the target list from the first on; Add>> pairs the selected rows with other
// entries, Delete undoes a pairing, OK writes every paired entry into the book (and the updates
// the confirmation chose).
class CDlgImportAdd : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 133;

    // OFFERED: the rows to offer (indexes, in list order); none given: every addable row.
    CDlgImportAdd(const std::vector<dialmap::ImportRow>& rows, ImportDialogSession& session,
                  QWidget* parent = nullptr,
                  std::optional<std::vector<size_t>> offered = std::nullopt);
    ~CDlgImportAdd() override;

    // Whether any list holds a free entry (otherwise the dialog is not worth opening).
    bool HasFreeEntries() const;
    // Entries OK also writes rows over, field by field.
    void SetUpdates(std::vector<dialmap::ImportUpdate> updates) { m_updates = std::move(updates); }
    void accept() override;

private:
    // One list of free entries and the row paired with each.
    struct EntryList {
        dialmap::ImportTarget target = dialmap::ImportTarget::Dial;
        QTreeWidget* list = nullptr;
        bool shown = false;
        std::vector<size_t> entries;               // entry indexes, in number order
        std::vector<std::optional<size_t>> paired; // index into the rows, per entry position
    };

    void FillEntryList(EntryList& entries);
    void PairFromFirstFree();
    void ShowPairing(EntryList& entries, QTreeWidgetItem* item);
    EntryList& ShownList();
    std::vector<size_t> SelectedRows(const QTreeWidget* list) const;
    void OnAdd();
    void OnDelete();

    std::unique_ptr<Ui::CDlgImportAdd> m_ui;
    const std::vector<dialmap::ImportRow>& m_rows;
    ImportDialogSession& m_session;
    std::vector<size_t> m_addable; // rows offered on the left, in list order
    std::array<EntryList, 2> m_lists;
    std::vector<dialmap::ImportUpdate> m_updates;
};

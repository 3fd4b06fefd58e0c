#pragma once

#include "core/book/AbbrList.h"
#include "core/book/BookCheck.h"
#include "core/book/DialBook.h"
#include "core/document/UndoHistory.h"
#include "gui/shell/FormView.h"
#include "gui/views/common/EntryEditContext.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dialmap {
struct ImportSession;
}

class CSortListCtrl;
class QLabel;
class QLineEdit;
class QPushButton;

// What the abbreviated list and the dial list share: the dial book of the image kept while the
// view is shown (so that a delete can repair the lists that name the deleted entries), the list
// of registered entries in number order, the button rules and Delete with its repair.
//
// A subclass says which entries it lists and how (the columns, a row's texts and icon, the
// capacity, how a row's number maps to its index) and implements New, Edit and Copy. Edit of
// several rows (EditSeveral), Replace, Sort and Import open their dialogs for either list.
// Every change is one step (BeginStep): when it ends, the whole book is written into the image
// together with the items the repairs changed, and recorded for undo when there is a history.
// Apply has nothing left to write: a list has no field edits of its own.
class DialListView : public FormView {
    Q_OBJECT
public:
    void Fill() override;
    int Apply() override;
    void ReleaseEditArrays() override;
    // The row of entry RECORD (SelectEntryRow).
    void ShowRecord(int record) override { SelectEntryRow(record); }
    // The list's columns in either search-character mode, beside the buttons.
    int WidthForContent() const override;

    const dialmap::DialBook& Book() const { return m_book; }
    // Selects the row of entry INDEX alone, scrolls it into view and focuses the list (nothing
    // when the entry has no row).
    void SelectEntryRow(int index);

protected:
    // One change of the book. When it ends the book is written into the image; with a history
    // it is an undo step as well (see UndoScope, which also writes the book before the step).
    // Open it before MarkEdited(); Cancel() it when nothing was stored.
    class BookStep {
    public:
        BookStep(DialListView& view, const QString& name);
        ~BookStep();
        BookStep(const BookStep&) = delete;
        BookStep& operator=(const BookStep&) = delete;
        void Cancel();

    private:
        DialListView& m_view;
        dialmap::UndoScope m_scope;
        bool m_open = true;
    };
    BookStep BeginStep(const QString& name) { return BookStep(*this, name); }
    // What the entry dialogs edit: the book, the image, the tag mode, the presenter and the key
    // selection behind the detail setting's "...".
    EntryEditContext EditContext();
    // The widgets of the subclass's form that the shared code drives.
    struct ListWidgets {
        CSortListCtrl* list = nullptr;
        QLabel* title = nullptr;
        QPushButton* newButton = nullptr;
        QPushButton* editButton = nullptr;
        QPushButton* copyButton = nullptr;
        QPushButton* deleteButton = nullptr;
        QPushButton* replaceButton = nullptr;
        QPushButton* sortButton = nullptr;
        QPushButton* importButton = nullptr;
        QLineEdit* registrationCount = nullptr;
    };

    // NUMBER_BASE: the number shown on the row of index 0 (0 for abbreviated entries, 1 for
    // dials).
    DialListView(int numberBase, const ViewServices& services, QWidget* parent);

    // Connects the buttons and the list; called by the subclass once its form is set up.
    void InitList(const ListWidgets& widgets);

    // The list's columns for the interface language and search-character mode.
    virtual std::vector<dialmap::ListColumn> Columns(bool searchCharMode) const = 0;
    // The number of entries the list can hold.
    virtual size_t Capacity() const = 0;
    // Whether entry INDEX has a row.
    virtual bool HasRow(size_t index) const = 0;
    virtual QStringList RowTexts(size_t index) const = 0;
    virtual QString RowIcon(size_t) const { return QString(); }
    // Deletes the entries INDEXES with the repair of the lists that name them; the indexes of
    // every entry whose row goes (entries emptied by the repair included).
    virtual std::vector<size_t> DeleteEntries(const std::vector<int>& indexes) = 0;

    virtual void OnNew() = 0;
    virtual void OnEdit() = 0;
    virtual void OnCopy() = 0;
    virtual void OnReplace();
    virtual void OnSort();
    virtual void OnImport();

    void FillList();
    void UpdateButtons();
    // Inserts or rewrites the row of entry INDEX, sorts the rows by number, selects the row
    // alone, scrolls it into view and focuses the list.
    void ShowRow(int index);
    void RemoveRow(int index);
    // The entry indexes of the selected rows, in row order.
    std::vector<int> SelectedIndexes() const;
    // Shows MESSAGE and gives the focus back to the list.
    void Refuse(dialmap::MessageCode message);
    void FocusList();
    CSortListCtrl* List() const { return m_widgets.list; }
    dialmap::SearchCharStyle RowStyle() const;
    bool Japanese() const { return m_japanese; }

    void OnDelete();
    void SetButtonTips();
    void AddListFilter();
    void ApplyFilter();
    dialmap::MessageAnswer
    ConfirmDeleteWithRepair(const std::vector<dialmap::EntryRef>& lists) const;
    // The list's entries as the address-book tools name them.
    dialmap::BookList EntryList() const;
    // The multi-edit dialog on the entries INDEXES.
    void EditSeveral(const std::vector<int>& indexes);
    // After a bulk change: the rows rebuilt, those of entries INDEXES selected.
    void ShowChangedRows(const std::vector<int>& indexes);

    dialmap::DialBook m_book;
    // What the deletes since the last apply repaired in other screens' items.
    dialmap::RepairResult m_repaired;

private:
    ListWidgets m_widgets;
    QLineEdit* m_filter = nullptr;
    int m_numberBase;
    bool m_japanese;
};

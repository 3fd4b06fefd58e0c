#pragma once

#include "core/book/DialSort.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace dialmap {
class MessagePresenter;
}
namespace Ui {
class CDlgSort;
}

// "Sort the Dials" (1562 for abbreviated entries, 1553 for dial entries): every number of the
// list on the left, a buffer on the right. ">>" takes the selected entries out into the buffer,
// "<<" puts the selected buffer entries at the selected free numbers (one selected number: at
// the free numbers from it on). OK is refused while the buffer holds entries; on OK the member
// lists that named a moved entry name its new number. Dragging the selected rows from one list
// onto the other does what ">>" and "<<" do (a drop on a Dial List row selects only that row).
class CDlgSort : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAbbrDialogId = 1562;
    static constexpr int kDialDialogId = 1553;

    CDlgSort(const dialmap::DialBook& book, dialmap::SortTwin twin,
             const dialmap::SearchCharStyle& style, dialmap::MessagePresenter* messages = nullptr,
             QWidget* parent = nullptr);
    ~CDlgSort() override;

    const dialmap::DialSort& sort() const { return m_sort; }
    void accept() override;

    void ToBuffer();
    void FromBuffer();
    // What a drop of buffer rows on ROW of the Dial List does: "<<" with only that row selected.
    void PutBackAt(int row);

    // Opens the dialog on a copy of BOOK and takes the result back on OK. Answers whether OK
    // was pressed; LISTS_CHANGED tells whether member lists were rewritten.
    static bool SortEntries(QWidget* parent, dialmap::DialBook& book, dialmap::SortTwin twin,
                            int tagMode, dialmap::MessagePresenter* messages, bool* listsChanged);

private:
    void FillLists();
    QStringList EntryTexts(size_t index) const;
    QStringList BufferTexts(size_t slot) const;

    std::unique_ptr<Ui::CDlgSort> m_ui;
    dialmap::DialSort m_sort;
    dialmap::SearchCharStyle m_style;
    dialmap::MessagePresenter* m_messages;
    bool m_japanese;
};

/*
 * Moves entries between a list of every number and a buffer list. m_sort holds the real state and
 * the two lists only show it: ToBuffer and FromBuffer turn the selected rows into indexes and
 * slots, let m_sort make the move, then redraw just the rows it answers for. The book passed in
 * stays as it was until SortEntries takes the result back, which happens after accept has found
 * the buffer empty and called Finish.
 */
#include "gui/views/dial/CDlgSort.h"

#include "core/book/DialList.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/EntryDialogSupport.h"
#include "gui/views/dial/CSortDragList.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgSort.h"

#include <QHeaderView>
#include <QShortcut>

using namespace dialmap;

namespace {

QStringList ToTexts(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts)
        out.push_back(ToUnicode(t));
    return out;
}

// The columns must be set before any is hidden.
void SetUpList(CSortListCtrl* list, const std::vector<ListColumn>& columns) {
    QList<CSortListCtrl::Column> cs;
    for (const ListColumn& c : columns)
        cs.push_back({ToUnicode(Str(c.title)), c.width});
    list->SetColumns(cs);
    // Columns of width 0 stay out of sight (the last column would otherwise take the rest).
    for (int c = 0; c < int(columns.size()); ++c)
        list->setColumnHidden(c, columns[size_t(c)].width == 0);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->ShowSelectionAlways();
    // Rows stay in number order: the order in which "<<" fills the numbers.
    list->header()->setSectionsClickable(false);
}

} // namespace

CDlgSort::CDlgSort(const DialBook& book, SortTwin twin, const SearchCharStyle& style,
                   MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgSort>()), m_sort(book, twin), m_style(style),
      m_messages(messages), m_japanese(book.japaneseInterface) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("sortDialog"));
    if (twin == SortTwin::Abbr)
        setWindowTitle(tr("Sort the Abbreviated Dials"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgSort::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // ToBuffer and FromBuffer take no arguments and read the selection of the lists, so buttons,
    // double clicks, shortcuts and drops can share them.
    connect(m_ui->toBufferButton, &QPushButton::clicked, this, &CDlgSort::ToBuffer);
    connect(m_ui->fromBufferButton, &QPushButton::clicked, this, &CDlgSort::FromBuffer);
    connect(m_ui->dialList, &QTreeWidget::itemDoubleClicked, this, &CDlgSort::ToBuffer);
    connect(m_ui->bufferList, &QTreeWidget::itemDoubleClicked, this, &CDlgSort::FromBuffer);
    // Dragging rows between the lists does what the buttons do.
    m_ui->dialList->SetPartner(m_ui->bufferList, CSortDragList::DropOn::Row);
    // A drop anywhere in the buffer will do, since taken entries go to its end; the Dial List
    // needs a row, because the row tells the target number.
    m_ui->bufferList->SetPartner(m_ui->dialList, CSortDragList::DropOn::List);
    connect(m_ui->bufferList, &CSortDragList::rowsDropped, this, &CDlgSort::ToBuffer);
    connect(m_ui->dialList, &CSortDragList::rowsDropped, this, &CDlgSort::PutBackAt);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated, this,
            &CDlgSort::ToBuffer);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated, this,
            &CDlgSort::FromBuffer);
    const bool searchCharMode = style.searchCharMode;
    // The columns come before FillLists, because EntryTexts pads a free number's row to the column
    // count.
    SetUpList(m_ui->dialList, SortListColumns(twin, false, m_japanese, searchCharMode));
    SetUpList(m_ui->bufferList, SortListColumns(twin, true, m_japanese, searchCharMode));
    FillLists();
    m_ui->dialList->setFocus();
    InstallHelpTopic(this, twin == SortTwin::Abbr ? kAbbrDialogId : kDialDialogId);
}

CDlgSort::~CDlgSort() = default;

// A free number shows its number and blanks: with five columns, the number text and four empty
// strings.
QStringList CDlgSort::EntryTexts(size_t index) const {
    const int number = m_sort.numberOf(index);
    if (!m_sort.registeredAt(index)) {
        QStringList texts{ToUnicode(EntryNumberText(number))};
        while (texts.size() < m_ui->dialList->columnCount())
            texts.push_back(QString());
        return texts;
    }
    if (m_sort.twin() == SortTwin::Abbr)
        return ToTexts(AbbrRowTexts(m_sort.abbrAt(index), m_japanese, m_style));
    return ToTexts(DialRowTexts(m_sort.dialAt(index), m_sort.book(), m_style));
}

// The slot replaces the entry's number in column 0, so that FromBuffer can read it back from the
// row with GetRowNumber.
QStringList CDlgSort::BufferTexts(size_t slot) const {
    QStringList texts =
        m_sort.twin() == SortTwin::Abbr
            ? ToTexts(AbbrRowTexts(m_sort.bufferedAbbr(slot), m_japanese, m_style))
            : ToTexts(DialRowTexts(m_sort.bufferedDial(slot), m_sort.book(), m_style));
    // The hidden first column holds the buffer slot.
    if (!texts.isEmpty())
        texts[0] = ToUnicode(EntryNumberText(int(slot)));
    return texts;
}

// Row i of the Dial List is index i of m_sort. The other methods use the two interchangeably, so
// rows here are rewritten in place and not removed or reordered.
void CDlgSort::FillLists() {
    CSortListCtrl* list = m_ui->dialList;
    list->DeleteAllRows();
    for (size_t i = 0; i < m_sort.size(); ++i)
        list->AddRow(int(i), EntryTexts(i));
    list->resizeColumnToContents(0);
    m_ui->bufferList->DeleteAllRows();
}

void CDlgSort::ToBuffer() {
    CSortListCtrl* dials = m_ui->dialList;
    CSortListCtrl* buffer = m_ui->bufferList;
    std::vector<size_t> indexes;
    for (int row = 0; row < dials->RowCount(); ++row) {
        if (dials->IsRowSelected(row))
            indexes.push_back(size_t(row));
    }
    if (indexes.empty())
        return;
    // Only the rows that arrive now end up selected, ready to be put back together.
    buffer->DeselectAll();
    std::vector<size_t> taken;
    for (const size_t i : indexes) {
        if (m_sort.movableAt(i))
            taken.push_back(i);
    }
    // filled[k] is the buffer slot of taken[k]. With rows 2, 5 and 7 selected and 5 not movable,
    // taken is {2, 7}; answered slots {0, 1} mean that index 2 went to slot 0 and index 7 to slot
    // 1.
    const std::vector<size_t> filled = m_sort.TakeOut(taken);
    for (size_t k = 0; k < filled.size(); ++k) {
        // Read after TakeOut, so the texts show the new state of the number.
        dials->SetRowTexts(int(taken[k]), EntryTexts(taken[k]));
        const int row = buffer->RowCount();
        buffer->AddRow(row, BufferTexts(filled[k]));
        buffer->SelectRow(row);
    }
    if (!filled.empty())
        buffer->scrollToItem(buffer->topLevelItem(buffer->RowCount() - 1));
}

void CDlgSort::FromBuffer() {
    CSortListCtrl* dials = m_ui->dialList;
    CSortListCtrl* buffer = m_ui->bufferList;
    std::vector<size_t> targets;
    for (int row = 0; row < dials->RowCount(); ++row) {
        if (dials->IsRowSelected(row))
            targets.push_back(size_t(row));
    }
    std::vector<size_t> sources;
    std::vector<int> sourceRows;
    for (int row = 0; row < buffer->RowCount(); ++row) {
        if (!buffer->IsRowSelected(row))
            continue;
        // The slot, not the row position: once the row of slot 0 has been deleted, slot 1 stands
        // at row 0.
        sources.push_back(size_t(buffer->GetRowNumber(row)));
        sourceRows.push_back(row);
    }
    if (targets.empty() || sources.empty())
        return;
    // An empty answer means that nothing was placed; both lists then keep their rows and
    // selection.
    const std::vector<DialSort::Placement> placed = m_sort.PutBack(targets, sources);
    if (placed.empty())
        return;
    dials->DeselectAll();
    for (const DialSort::Placement& p : placed) {
        dials->SetRowTexts(int(p.index), EntryTexts(p.index));
        dials->SelectRow(int(p.index));
    }
    // Placed sources leave the buffer, last row first.
    for (auto it = sourceRows.rbegin(); it != sourceRows.rend(); ++it) {
        // Deleting from the end keeps the remaining positions valid: with rows 1 and 3, removing 3
        // first leaves 1 where it was. A source that found no free number still uses its slot, so
        // its row stays.
        const int slot = buffer->GetRowNumber(*it);
        if (!m_sort.bufferUsed(size_t(slot)))
            buffer->DeleteRowByNumber(slot);
    }
    dials->scrollToItem(dials->topLevelItem(int(placed.front().index)));
}

// Buffer rows dropped on a row of the Dial List: "<<" with that row as the one selected.
void CDlgSort::PutBackAt(int row) {
    CSortListCtrl* dials = m_ui->dialList;
    if (row < 0 || row >= dials->RowCount())
        return;
    // FromBuffer takes its targets from this selection, so the drop row must replace it first. The
    // buffer's selection, the dragged rows, is left alone as the sources.
    dials->DeselectAll();
    dials->SelectRow(row);
    FromBuffer();
}

// Both refusals return before Finish, so the dialog stays open and the user can go on moving
// entries.
void CDlgSort::accept() {
    if (!m_sort.bufferEmpty()) {
        ShowEntryMessage(m_messages, MessageCode::RegisterBufferItem);
        m_ui->bufferList->setFocus();
        return;
    }
    if (const auto move = m_sort.UnnameableMove()) {
        // The entry stays where the user put it; a lower number is the way out.
        ShowMessageWithText(m_messages, int(MessageCode::MoveNotNameable),
                            EntryNumberText(m_sort.numberOf(move->to)));
        m_ui->dialList->setFocus();
        return;
    }
    // Finish comes before the dialog closes, because SortEntries reads sort() as soon as exec
    // returns.
    m_sort.Finish();
    QDialog::accept();
}

// listsChanged may be null and is written only on OK, so the caller has to give it a starting
// value.
bool CDlgSort::SortEntries(QWidget* parent, DialBook& book, SortTwin twin, int tagMode,
                           MessagePresenter* messages, bool* listsChanged) {
    CDlgSort dialog(book, twin, {book.limits.searchCharMode != 0, tagMode}, messages, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TakeBackSort(dialog.sort(), book);
    if (listsChanged)
        *listsChanged = dialog.sort().listsChanged();
    return true;
}

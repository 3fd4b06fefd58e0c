/*
 * Runs the list screen shared by the abbreviated dials and the dials, told apart by m_numberBase,
 * which is 0 for the abbreviated ones. Fill loads m_book from the image and FillList builds the
 * rows from it; the handlers turn selected rows into indexes, change m_book and refresh the rows.
 * A BookStep around each change writes the book back into the image together with m_repaired, the
 * record of what the repairs touched. InitList must run first, since the other methods work on the
 * widgets it stores.
 */
#include "gui/views/dial/DialListView.h"

#include "core/book/WhereUsed.h"
#include "core/document/UndoHistory.h"
#include "core/image/DeviceImage.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/check/CheckTexts.h"
#include "gui/views/check/WhereUsedAction.h"
#include "gui/views/common/EncryptionKeys.h"
#include "gui/views/dial/BulkRows.h"
#include "gui/views/dial/CDlgMultiEdit.h"
#include "gui/views/dial/CDlgReplace.h"
#include "gui/views/dial/CDlgSort.h"
#include "gui/views/import/ImportFlow.h"
#include "gui/views/import/ImportSummary.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/UiResources.h"
#include "gui/widgets/WaitCursor.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

using namespace dialmap;

// An entry's number is its index plus the number base: with a base of 1, index 4 is number 5. The
// book and its functions work with indexes, the list rows with numbers.
DialListView::DialListView(int numberBase, const ViewServices& services, QWidget* parent)
    : FormView(services, parent), m_numberBase(numberBase), m_japanese(IsJapaneseInterface()) {}

void DialListView::InitList(const ListWidgets& widgets) {
    m_widgets = widgets;
    m_widgets.title->setFont(ui::CaptionFont());
    CSortListCtrl* list = m_widgets.list;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->ShowSelectionAlways();

    connect(m_widgets.newButton, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(m_widgets.editButton, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_widgets.copyButton, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(m_widgets.deleteButton, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_widgets.replaceButton, &QPushButton::clicked, this, [this] { OnReplace(); });
    connect(m_widgets.sortButton, &QPushButton::clicked, this, [this] { OnSort(); });
    connect(m_widgets.importButton, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    // Enter opens the selected entry, as the Edit button does.
    connect(list, &CSortListCtrl::enterPressed, this, [this] {
        // The key still arrives while the button is disabled, so the button's state is asked here.
        if (m_widgets.editButton->isEnabled())
            OnEdit();
    });
    connect(list, &QTreeWidget::itemSelectionChanged, this, &DialListView::UpdateButtons);
    SetButtonTips();
    AddListFilter();
    AddWhereUsedAction(
        list, m_book,
        [this]() -> std::optional<EntryRef> {
            const std::vector<int> indexes = SelectedIndexes();
            // The question of where an entry is used makes sense for one entry only; with none or
            // several selected there is no answer.
            if (indexes.size() != 1)
                return std::nullopt;
            return EntryRef{EntryList(), size_t(indexes.front())};
        },
        Services().navigation);
    // The book is not loaded yet at this point, so the buttons start in the state for a capacity
    // of 0.
    UpdateButtons();
}

// What each button does, for the mouse pointer that rests on it.
void DialListView::SetButtonTips() {
    const ListWidgets& w = m_widgets;
    w.newButton->setToolTip(tr("Registers a new entry"));
    w.editButton->setToolTip(tr("Changes the selected entry; with several selected, the "
                                "settings they are to share"));
    w.copyButton->setToolTip(tr("Copies the selected entry to a number you choose"));
    w.deleteButton->setToolTip(
        tr("Deletes the selected entries and removes them from the lists that name them"));
    w.replaceButton->setToolTip(tr("Replaces a text in the names, fax numbers, subaddresses or "
                                   "passwords of the selected entries"));
    w.sortButton->setToolTip(tr("Moves entries to other numbers"));
    w.importButton->setToolTip(
        tr("Adds entries from a CSV file, an address text file or another data file"));
}

// A filter field above the list: the rows narrow to those with the typed text in a column
// (number, name, fax number, ...); Escape clears it, Ctrl+F reaches it.
void DialListView::AddListFilter() {
    CSortListCtrl* list = m_widgets.list;
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("listFilter"));
    m_filter->setPlaceholderText(tr("Filter: part of a name, number or fax number (Ctrl+F)"));
    m_filter->setAccessibleName(tr("Filter the list"));
    m_filter->setClearButtonEnabled(true);
    if (auto* outer = qobject_cast<QBoxLayout*>(list->parentWidget()->layout())) {
        // Looks for the row layout that holds the list and puts the filter in its place, which
        // moves the row down by one. With the row at 2, the filter becomes item 2 and the row item
        // 3; without the break the loop would meet the same row again at 3.
        for (int i = 0; i < outer->count(); ++i) {
            QLayout* row = outer->itemAt(i)->layout();
            if (row && row->indexOf(list) >= 0) {
                outer->insertWidget(i, m_filter);
                break;
            }
        }
    }
    connect(m_filter, &QLineEdit::textChanged, this, &DialListView::ApplyFilter);
    // Bound to the filter field alone, so Escape keeps its usual meaning while the focus is
    // elsewhere.
    auto* clear =
        new QShortcut(QKeySequence(Qt::Key_Escape), m_filter, nullptr, nullptr, Qt::WidgetShortcut);
    connect(clear, &QShortcut::activated, m_filter, &QLineEdit::clear);
    // The window's shortcut: only the list on screen takes it (hidden views take none).
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WindowShortcut);
    connect(find, &QShortcut::activated, m_filter, [this] {
        // With the old text selected, typing replaces it at once.
        m_filter->setFocus(Qt::ShortcutFocusReason);
        m_filter->selectAll();
    });
    setTabOrder(m_filter, list);
}

// Hides rows and does not remove them, so the list still holds every entry and clearing the text
// brings them back. The match ignores case and blanks at either end: " ab " finds "ABC", and a
// text of blanks alone shows everything.
void DialListView::ApplyFilter() {
    if (!m_filter)
        return;
    const QString text = m_filter->text().trimmed();
    CSortListCtrl* list = m_widgets.list;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        bool shown = text.isEmpty();
        // Columns of width 0 are passed over; otherwise a row could stay because of a text the
        // user cannot see.
        for (int c = 0; !shown && c < list->columnCount(); ++c)
            shown = list->columnWidth(c) > 0 && item->text(c).contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
    }
}

BookList DialListView::EntryList() const {
    return m_numberBase == 0 ? BookList::Abbr : BookList::Dial;
}

// Starts afresh from the image: the edited mark and the repair record belong to the book that was
// loaded before, so they are reset with it.
void DialListView::Fill() {
    ClearViewEdited();
    m_repaired = {};
    // Loading recomputes every destination class from the image.
    LoadDialBook(ViewImage(), m_book, m_japanese);
    FillList();
}

int DialListView::Apply() {
    // Every change was written into the image when its step ended.
    ClearViewEdited();
    UpdateButtons();
    m_widgets.editButton->setFocus();
    return 0;
}

// A send from this screen must not leave the device with lists that name deleted entries: the
// items the repairs changed go along with the book.
DialListView::BookStep::BookStep(DialListView& view, const QString& name)
    : m_view(view), m_scope(view.History(), name, [&view] {
          WriteBackBook(view.m_book, view.m_repaired, view.ViewImage());
      }) {}

// Without a history the book is written here, as the step goes out of scope. A handler must
// therefore make its changes to m_book while its step is alive. After Cancel m_open is false and
// this write is left out.
DialListView::BookStep::~BookStep() {
    // With a history the scope writes the book as it records the step.
    if (m_open && !m_view.History())
        WriteBackBook(m_view.m_book, m_view.m_repaired, m_view.ViewImage());
}

// Closes both ways of writing: the flag stops the destructor, the scope's own Cancel stops the
// history.
void DialListView::BookStep::Cancel() {
    m_open = false;
    m_scope.Cancel();
}

// The key chooser gets its parent from whoever calls it, so the key dialog can open above the
// dialog that asks. It captures this view, so the context must not outlive it.
EntryEditContext DialListView::EditContext() {
    return {m_book, ViewImage(), Services().image.tagMode, Services().messages,
            [this](QWidget* parent, const std::string& current) {
                return ChooseEncryptionKey(Services(), parent, current);
            }};
}

// The repair record describes changes to the book, so it goes when the book goes. Fill loads both
// anew.
void DialListView::ReleaseEditArrays() {
    m_book.release();
    m_repaired = {};
}

SearchCharStyle DialListView::RowStyle() const {
    return {ViewLimits().searchCharMode != 0, Services().image.tagMode};
}

// Measures the columns with and without the search character mode and keeps the wider result, so
// the width does not depend on the mode of the current image. Before InitList there is no list and
// the answer is 0.
int DialListView::WidthForContent() const {
    const CSortListCtrl* list = m_widgets.list;
    if (!list)
        return 0;
    int columnsWidth = 0;
    for (bool searchCharMode : {false, true}) {
        QList<CSortListCtrl::Column> columns;
        for (const ListColumn& c : Columns(searchCharMode))
            columns.push_back({ToUnicode(Str(c.title)), c.width});
        columnsWidth = std::max(columnsWidth, list->WidthForColumns(columns));
    }
    // Column 0 carries the row icon beside the number.
    columnsWidth += list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list) + 8;
    // The rest of the form beside the list: margins, the buttons.
    const int besideList = std::max(0, sizeHint().width() - list->sizeHint().width());
    // For example, columns of 680 with an icon of 16 come to 704; a form hint of 900 less a list
    // hint of 256 adds 644, which makes 1348.
    return columnsWidth + besideList;
}

// Rebuilds columns and rows, so the selection is lost and callers that need it must select again.
// The last steps depend on the rows being there: widths grow to their texts, the filter hides
// those that do not match, and the buttons follow the new count.
void DialListView::FillList() {
    CSortListCtrl* list = m_widgets.list;
    list->DeleteAllRows();
    QList<CSortListCtrl::Column> columns;
    for (const ListColumn& c : Columns(ViewLimits().searchCharMode != 0))
        columns.push_back({ToUnicode(Str(c.title)), c.width});
    // Set on each fill, because the search character mode of the limits decides which columns
    // there are.
    list->SetColumns(columns);
    if (m_book.loaded()) {
        for (size_t i = 0; i < Capacity(); ++i) {
            // Indexes without a row leave no gap, so a row's position is not its index: with
            // indexes 0 and 3 filled, index 3 stands at row 1. Rows are therefore looked up by
            // number.
            if (HasRow(i))
                list->AddRowWithIcon(list->RowCount(), RowIcon(i), RowTexts(i));
        }
    }
    // The widths are the device program's; a shown column still grows to fit its texts beside
    // the row icon (collapsed columns stay collapsed).
    list->GrowColumnsToContents();
    ApplyFilter();
    UpdateButtons();
}

// A book that is not loaded counts as capacity 0, whatever rows the list still has.
void DialListView::UpdateButtons() {
    const CSortListCtrl* list = m_widgets.list;
    const size_t capacity = m_book.loaded() ? Capacity() : 0;
    const ListButtons b =
        ListButtonState(size_t(list->RowCount()), size_t(list->selectedItems().size()), capacity);
    m_widgets.newButton->setEnabled(b.newEntry);
    m_widgets.editButton->setEnabled(b.edit);
    m_widgets.copyButton->setEnabled(b.copy);
    m_widgets.deleteButton->setEnabled(b.remove);
    m_widgets.replaceButton->setEnabled(b.replace);
    m_widgets.sortButton->setEnabled(b.sort);
    // Depends on the capacity alone, so an import is possible into an empty list.
    m_widgets.importButton->setEnabled(capacity > 0);
    m_widgets.registrationCount->setText(QString::number(b.registrationCount));
}

void DialListView::RemoveRow(int index) {
    m_widgets.list->DeleteRowByNumber(index + m_numberBase);
}

// Serves new and changed entries alike: an old row with this number is deleted, then a fresh one
// is added from the book. An index outside the capacity is ignored.
void DialListView::ShowRow(int index) {
    if (index < 0 || size_t(index) >= Capacity())
        return;
    CSortListCtrl* list = m_widgets.list;
    const int number = index + m_numberBase;
    list->DeleteRowByNumber(number);
    list->AddRowWithIcon(list->RowCount(), RowIcon(size_t(index)), RowTexts(size_t(index)));
    // After an edit the rows are in number order again, whatever header sorted them before.
    list->SortByColumn(0);
    list->DeselectAll();
    // Sorting has moved the added row, so its position is looked up again by number. The filter is
    // not applied here, which keeps the entry in sight even if its new texts do not match.
    const int row = list->FindRowByNumber(number);
    list->SelectRow(row);
    if (QTreeWidgetItem* item = list->topLevelItem(row))
        list->scrollToItem(item);
    UpdateButtons();
    list->setFocus();
}

// An entry without a row changes neither the selection nor the focus.
void DialListView::SelectEntryRow(int index) {
    CSortListCtrl* list = m_widgets.list;
    const int row = list->FindRowByNumber(index + m_numberBase);
    if (row < 0)
        return;
    list->DeselectAll();
    list->SelectRow(row);
    if (QTreeWidgetItem* item = list->topLevelItem(row))
        list->scrollToItem(item);
    list->setFocus();
}

// The indexes come in row order, which need not be ascending after the user has sorted by another
// column. Numbers below the base are skipped, so no index is negative.
std::vector<int> DialListView::SelectedIndexes() const {
    std::vector<int> indexes;
    const CSortListCtrl* list = m_widgets.list;
    for (int row = 0; row < list->RowCount(); ++row) {
        const int number = list->GetNumberIfSelected(row);
        if (number >= m_numberBase)
            indexes.push_back(number - m_numberBase);
    }
    return indexes;
}

void DialListView::Refuse(MessageCode message) {
    ShowMessage(message);
    FocusList();
}

void DialListView::FocusList() {
    m_widgets.list->setFocus();
}

// The question before a delete that repairs lists names the first of them, then the count.
MessageAnswer DialListView::ConfirmDeleteWithRepair(const std::vector<EntryRef>& lists) const {
    constexpr size_t kNamed = 3;
    QStringList names;
    for (size_t i = 0; i < lists.size() && i < kNamed; ++i)
        names << checktext::EntryText(m_book, lists[i]);
    QString named = names.join(tr(", "));
    // With five lists, the first three are named and followed by "2 more"; the message text then
    // gets the full count, 5, on a line of its own.
    if (lists.size() > kNamed)
        named = tr("%1 and %2 more").arg(named).arg(lists.size() - kNamed);
    return ShowMessageWithText(MessageCode::ConfirmDeleteWithRepair,
                               FromUnicode(tr("Used by %1.").arg(named)) + '\n' +
                                   std::to_string(lists.size()));
}

void DialListView::OnDelete() {
    const std::vector<int> indexes = SelectedIndexes();
    if (indexes.empty())
        return Refuse(MessageCode::DialNotSelected);
    // Asked before the delete, while the lists still name the entries; the answer decides which
    // question the user sees.
    const std::vector<EntryRef> lists = ListsRepairedBy(m_book, EntriesOf(EntryList(), indexes));
    const MessageAnswer answer =
        lists.empty() ? ShowMessage(MessageCode::ConfirmDelete) : ConfirmDeleteWithRepair(lists);
    // No step is open yet, so declining leaves the book and the history alone.
    if (answer != MessageAnswer::Yes)
        return FocusList();
    // A single entry is named by its number, several by their count: index 4 with a base of 1
    // gives "Delete dial 5", three selected entries give "Delete 3 dials".
    const bool abbr = m_numberBase == 0;
    const QString label = indexes.size() == 1
                              ? (abbr ? tr("Delete abbreviated dial %1") : tr("Delete dial %1"))
                                    .arg(indexes.front() + m_numberBase)
                              : (abbr ? tr("Delete %1 abbreviated dials") : tr("Delete %1 dials"))
                                    .arg(indexes.size());
    // Opened before DeleteEntries touches the book and closed at the end of the method, when the
    // deletions are complete.
    BookStep step = BeginStep(label);
    MarkEdited();
    // The rows to remove are those of the indexes DeleteEntries answers, not simply the selected
    // ones.
    for (const size_t index : DeleteEntries(indexes))
        RemoveRow(int(index));
    UpdateButtons();
    FocusList();
}

// Refilling loses the selection, so the entries are selected again by number. An empty list of
// indexes refills the rows and selects none.
void DialListView::ShowChangedRows(const std::vector<int>& indexes) {
    MarkEdited();
    FillList();
    std::vector<int> numbers;
    numbers.reserve(indexes.size());
    for (const int index : indexes)
        numbers.push_back(index + m_numberBase);
    SelectRowsByNumber(m_widgets.list, numbers);
    UpdateButtons();
}

void DialListView::EditSeveral(const std::vector<int>& indexes) {
    const EntryTwin twin = m_numberBase == 0 ? EntryTwin::Abbr : EntryTwin::OneTouch;
    // Opened before the dialog, because EditEntries both shows it and applies the values to the
    // book before it returns.
    BookStep step =
        BeginStep((m_numberBase == 0 ? tr("Edit %1 abbreviated dials") : tr("Edit %1 dials"))
                      .arg(indexes.size()));
    if (CDlgMultiEdit::EditEntries(this, EditContext(), twin, indexes)) {
        const WaitCursor wait;
        ShowChangedRows(indexes);
    }
    FocusList();
}

void DialListView::OnReplace() {
    const std::vector<int> indexes = SelectedIndexes();
    if (indexes.empty())
        return Refuse(MessageCode::DialNotSelected);
    // The dialog gets one less than each limit of the book: a dialNameLen of 21 lets it take 20
    // bytes.
    CDlgReplace dialog(m_book.limits.dialNameLen - 1, m_book.limits.faxNumberDigits - 1,
                       NameRuleOf(m_book.limits), Services().messages, this);
    if (dialog.exec() == QDialog::Accepted) {
        const WaitCursor wait;
        // This dialog only collects the request and the book changes afterwards, so the step can
        // wait until OK.
        BookStep step = BeginStep(
            (m_numberBase == 0 ? tr("Replace in %1 abbreviated dials") : tr("Replace in %1 dials"))
                .arg(indexes.size()));
        if (m_numberBase == 0)
            ReplaceInAbbrEntries(m_book, indexes, dialog.request());
        else
            ReplaceInDialEntries(m_book, indexes, dialog.request());
        ShowChangedRows(indexes);
    }
    FocusList();
}

// Moves entries by hand; the lists that name a moved entry follow it.
void DialListView::OnSort() {
    bool listsChanged = false;
    const SortTwin twin = m_numberBase == 0 ? SortTwin::Abbr : SortTwin::Dial;
    BookStep step =
        BeginStep(twin == SortTwin::Abbr ? tr("Sort the abbreviated dials") : tr("Sort the dials"));
    if (CDlgSort::SortEntries(this, m_book, twin, Services().image.tagMode, Services().messages,
                              &listsChanged)) {
        // A send from this screen carries the rewritten lists along.
        m_repaired.dialsChanged = m_repaired.dialsChanged || listsChanged;
        // Both flags are joined with their old values, so a sort that rewrites no lists does not
        // wipe out the record of an earlier repair.
        m_repaired.relayBoxesChanged = m_repaired.relayBoxesChanged || listsChanged;
        // No indexes are passed: after the sort, the ones selected before may belong to other
        // entries.
        ShowChangedRows({});
    }
    FocusList();
}

// The import dialogs write into the book; the list shows what they placed.
void DialListView::OnImport() {
    ImportCallbacks callbacks;
    callbacks.placed = [this](const ImportSession& session) {
        MarkEdited();
        // Merged rather than assigned, so that repairs from earlier steps still go along with a
        // send.
        MergeRepair(m_repaired, session.repair);
        FillList();
        // Begins with the entries the import wrote and adds the updated ones of this list; updated
        // entries of the other list have no row here to select.
        std::vector<size_t> shown = session.written;
        const BookList list = EntryList();
        for (const EntryRef& entry : session.updated)
            if (entry.list == list)
                shown.push_back(entry.index);
        SelectImportedRows(List(), shown, m_numberBase);
        const QString summary = ImportWords::Summary(session);
        ShowStatus(summary);
        ShowFormattedMessage(Services().messages, StrId::stImportDone,
                             Str(StrId::stImportDone) + '\n' + FromUnicode(summary),
                             MessageButtons::Ok, MessageIcon::Information);
    };
    callbacks.dataFileImported = [this] {
        // Here the image holds the new data, so the book is loaded from it again and the old
        // repair record is dropped, as in Fill, but the view is marked as edited.
        MarkEdited();
        m_repaired = {};
        LoadDialBook(ViewImage(), m_book, m_japanese);
        FillList();
    };
    const ImportTarget target = m_numberBase == 0 ? ImportTarget::Abbreviated : ImportTarget::Dial;
    // Nothing imported leaves nothing to undo: the step is recorded only when the image changed.
    BookStep step =
        BeginStep(target == ImportTarget::Abbreviated ? tr("Import into the abbreviated dials")
                                                      : tr("Import into the dials"));
    // Both callbacks run inside this call while the step is open, so what they change belongs to a
    // single step.
    RunImport(this, m_book, Services().image, target, Services().messages, Services().files,
              callbacks);
    FocusList();
}

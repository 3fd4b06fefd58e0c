/*
 * Shows the registered abbreviated entries of a dial book as list rows and lets the operator add,
 * edit, copy, delete, replace and sort them. Fill loads the book from the image and builds the
 * rows; the handlers then change m_book through dialogs and helper functions and bring the list up
 * to date, either one row at a time (ShowEntryRow) or by a full rebuild (ShowChangedRows). Apply
 * writes the book back and uses m_repaired to tell the image which other items changed along with
 * it. An entry's number is also its index in m_book.abbr.
 */
#include "views/dial/CDlgAbbr.h"

#include "data/DeviceImage.h"
#include "platform/CodePage.h"
#include "resources/UiResources.h"
#include "rules/messages/MessageCatalogue.h"
#include "strings/StringLibrary.h"
#include "views/box/CDlgConfBox.h"
#include "views/dial/AbbrList.h"
#include "views/dial/BulkRows.h"
#include "views/dial/CDlgDialEntry.h"
#include "views/dial/CDlgMultiEdit.h"
#include "views/dial/CDlgReplace.h"
#include "views/dial/CDlgSelectNo.h"
#include "views/dial/CDlgSort.h"
#include "views/dial/EntryChecks.h"

#include "ui_CDlgAbbr.h"

using namespace dialmap;

CDlgAbbr::CDlgAbbr(const ViewServices& services, QWidget* parent)
    : FormView(kEntryIndex, services, parent), m_ui(std::make_unique<Ui::CDlgAbbr>()),
      m_japanese(IsJapaneseInterface()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("abbrView"));
    m_ui->titleLabel->setFont(ui::CaptionFont());
    m_ui->noticeLabel->hide();
    m_ui->abbrList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ui->abbrList->ShowSelectionAlways();

    connect(m_ui->newButton, &QPushButton::clicked, this, &CDlgAbbr::OnNew);
    connect(m_ui->editButton, &QPushButton::clicked, this, &CDlgAbbr::OnEdit);
    connect(m_ui->copyButton, &QPushButton::clicked, this, &CDlgAbbr::OnCopy);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CDlgAbbr::OnDelete);
    connect(m_ui->replaceButton, &QPushButton::clicked, this, &CDlgAbbr::OnReplace);
    connect(m_ui->sortButton, &QPushButton::clicked, this, &CDlgAbbr::OnSort);
    connect(m_ui->importButton, &QPushButton::clicked, this, &CDlgAbbr::OnImport);
    connect(m_ui->abbrList, &QTreeWidget::itemDoubleClicked, this, &CDlgAbbr::OnEdit);
    connect(m_ui->abbrList, &QTreeWidget::itemSelectionChanged, this, &CDlgAbbr::UpdateButtons);
    // No book is loaded yet, so this first call sets the buttons for an empty list; Import stays
    // disabled until Fill has loaded a book with entries.
    UpdateButtons();
}

// Defined here because the unique_ptr needs the complete Ui::CDlgAbbr to delete it, and the header
// only declares that class.
CDlgAbbr::~CDlgAbbr() = default;

void CDlgAbbr::Fill() {
    ClearViewEdited();
    // Repairs noted but not yet applied belonged to the book that is about to be replaced.
    m_repaired = {};
    m_ui->noticeLabel->hide();
    // The book has to be loaded before FillList, which reads its rows and the entry count from it.
    LoadDialBook(ViewImage(), m_book, m_japanese);
    FillList();
}

// Writes the whole book without checking it, so it has no failing path and returns 0.
int CDlgAbbr::Apply() {
    ClearViewEdited();
    WriteDialBook(m_book, ViewImage());
    // A send from this screen must not leave the device with lists that name deleted entries.
    for (const int item : ItemsChangedByRepair(m_repaired))
        ViewImage().repairedItems.insert(item);
    // The repairs are now recorded in the image; starting afresh keeps a later Apply from
    // reporting them again.
    m_repaired = {};
    UpdateButtons();
    m_ui->editButton->setFocus();
    return 0;
}

// Drops the book and the pending repairs but leaves the rows in the list, so Fill has to run
// before the view is used again.
void CDlgAbbr::ReleaseEditArrays() {
    m_book.release();
    m_repaired = {};
}

// Rebuilds all rows and columns from m_book. The selection is lost with the old rows; callers that
// need it select the rows again by number.
void CDlgAbbr::FillList() {
    CSortListCtrl* list = m_ui->abbrList;
    list->DeleteAllRows();
    QList<CSortListCtrl::Column> columns;
    const bool searchCharMode = ViewLimits().searchCharMode != 0;
    for (const ListColumn& c : AbbrListColumns(m_japanese, searchCharMode))
        columns.push_back({ToUnicode(Str(c.title)), c.width});
    list->SetColumns(columns);
    for (const AbbrWorkRecord& r : m_book.abbr) {
        // Unused slots stay in the book as unregistered records, so a row's position is usually
        // not its entry number.
        if (r.registered != 1)
            continue;
        list->AddRowWithIcon(list->RowCount(), QString(), RowTexts(r));
    }
    // The widths are the device program's; a shown column still grows to fit its texts beside
    // the row icon (collapsed columns stay collapsed).
    for (int c = 0; c < list->columnCount(); ++c) {
        const int width = list->columnWidth(c);
        if (width == 0)
            continue;
        // The column is fitted to its texts first and then widened if that made it too narrow: a
        // set width of 120 with texts needing 90 ends at 120, with texts needing 150 at 150.
        list->resizeColumnToContents(c);
        if (list->columnWidth(c) < width)
            list->setColumnWidth(c, width);
    }
    UpdateButtons();
}

QStringList CDlgAbbr::RowTexts(const AbbrWorkRecord& record) const {
    const SearchCharStyle style{ViewLimits().searchCharMode != 0, Services().image.tagMode};
    QStringList texts;
    for (const std::string& text : AbbrRowTexts(record, m_japanese, style))
        texts.push_back(ToUnicode(text));
    return texts;
}

// Derives the button states from the row count, the selected rows and the size of the book. It
// runs on each selection change, and is also called directly where rows come or go, because the
// row count matters as well.
void CDlgAbbr::UpdateButtons() {
    const ListButtons b =
        ListButtonState(size_t(m_ui->abbrList->RowCount()),
                        size_t(m_ui->abbrList->selectedItems().size()), m_book.abbr.size());
    m_ui->newButton->setEnabled(b.newEntry);
    m_ui->editButton->setEnabled(b.edit);
    m_ui->copyButton->setEnabled(b.copy);
    m_ui->deleteButton->setEnabled(b.remove);
    m_ui->replaceButton->setEnabled(b.replace);
    m_ui->sortButton->setEnabled(b.sort);
    m_ui->importButton->setEnabled(m_book.loaded() && !m_book.abbr.empty());
    m_ui->registrationCountEdit->setText(QString::number(b.registrationCount));
}

std::vector<int> CDlgAbbr::SelectedNumbers() const {
    std::vector<int> numbers;
    const CSortListCtrl* list = m_ui->abbrList;
    for (int row = 0; row < list->RowCount(); ++row) {
        const int number = list->GetNumberIfSelected(row);
        // A negative result marks a row that is not selected; 0 is a valid entry number and has to
        // pass.
        if (number >= 0)
            numbers.push_back(number);
    }
    return numbers;
}

// Uses the label in the view instead of a message box. The notice stays until the next Fill or a
// completed change hides it.
void CDlgAbbr::SayNotYetAvailable(const QString& function) {
    m_ui->noticeLabel->setText(tr("%1 is not available yet in this version.").arg(function));
    m_ui->noticeLabel->show();
    m_ui->abbrList->setFocus();
}

// The entry dialog on a new entry at the lowest free number.
void CDlgAbbr::OnNew() {
    // Each registered entry has one row, so as many rows as slots means that no number is free.
    // With 100 slots the 100th row blocks a further entry.
    if (size_t(m_ui->abbrList->RowCount()) >= m_book.abbr.size()) {
        ShowMessage(MessageCode::NoMoreRegistrations);
        m_ui->abbrList->setFocus();
        return;
    }
    OpenEntryDialog(-1);
}

// One row: the entry dialog; several rows: the multi-edit dialog.
void CDlgAbbr::OnEdit() {
    const std::vector<int> numbers = SelectedNumbers();
    if (numbers.empty()) {
        ShowMessage(MessageCode::DialNotSelected);
        m_ui->abbrList->setFocus();
        return;
    }
    // Editing several entries leaves their numbers alone, so the same numbers find the rows again
    // after the rebuild.
    if (numbers.size() > 1) {
        if (CDlgMultiEdit::EditEntries(this, m_book, ViewImage(), EntryTwin::Abbr, numbers,
                                       Services().image.tagMode, Services().messages,
                                       [this](QWidget* parent, const std::string& current) {
                                           return ChooseEncryptionKey(Services(), parent, current);
                                       }))
            ShowChangedRows(numbers);
        m_ui->abbrList->setFocus();
        return;
    }
    OpenEntryDialog(numbers.front());
}

// Opens the entry dialog on NUMBER (-1: a new entry); on OK the book holds the entry and its
// row shows it. An entry given another number leaves its old number free (lists that name the
// old number keep it).
void CDlgAbbr::OpenEntryDialog(int number) {
    // The result is the number the entry was stored under, which can differ from the one passed
    // in, or empty if the dialog was cancelled.
    const std::optional<int> stored = CDlgDialEntry::EditEntry(
        this, m_book, ViewImage(), EntryTwin::Abbr, number, Services().image.tagMode,
        Services().messages, [this](QWidget* parent, const std::string& current) {
            return ChooseEncryptionKey(Services(), parent, current);
        });
    if (!stored) {
        m_ui->abbrList->setFocus();
        return;
    }
    MarkEdited();
    m_ui->noticeLabel->hide();
    // Removes the row under the old number. If entry 5 was stored as 8, row 5 goes here and
    // ShowEntryRow adds row 8; without this step both would be listed.
    if (number >= 0)
        m_ui->abbrList->DeleteRowByNumber(number);
    ShowEntryRow(*stored);
}

// Entry NUMBER's row in place: sorted by number, alone selected, focused and in view.
void CDlgAbbr::ShowEntryRow(int number) {
    CSortListCtrl* list = m_ui->abbrList;
    // Removing any present row first makes the call serve new and changed entries alike, with no
    // duplicate row.
    list->DeleteRowByNumber(number);
    list->AddRowWithIcon(list->RowCount(), QString(), RowTexts(m_book.abbr[size_t(number)]));
    list->SortByColumn(0);
    list->DeselectAll();
    // The row was appended at the end and sorting may have moved it, so its position is looked up
    // only now.
    const int row = list->FindRowByNumber(number);
    list->SelectRow(row);
    list->scrollToItem(list->topLevelItem(row));
    UpdateButtons();
    list->setFocus();
}

// Copies the one selected entry to a free number chosen in Select No.
void CDlgAbbr::OnCopy() {
    const std::vector<int> numbers = SelectedNumbers();
    // Shows the reason and returns the focus to the list, so each check below can leave in one
    // statement.
    const auto refuse = [this](MessageCode message) {
        ShowMessage(message);
        m_ui->abbrList->setFocus();
    };
    if (numbers.empty())
        return refuse(MessageCode::DialNotSelected);
    if (numbers.size() > 1)
        return refuse(MessageCode::SelectOnlyOne);
    const int source = numbers.front();
    if (source < 0 || size_t(source) >= m_book.abbr.size() ||
        m_book.abbr[size_t(source)].registered != 1)
        return refuse(MessageCode::NotRegistered);
    // Checked before the dialog opens, since with all slots taken there would be no number to
    // choose.
    if (m_book.registeredAbbrCount() >= m_book.abbr.size())
        return refuse(MessageCode::MaxRegistered);
    CDlgSelectNo select(EntryTwin::Abbr, AbbrRegisteredFlags(m_book), Services().messages, this);
    if (select.exec() != QDialog::Accepted) {
        m_ui->abbrList->setFocus();
        return;
    }
    MarkEdited();
    m_ui->noticeLabel->hide();
    if (CopyAbbrEntry(m_book, source, select.chosenIndex()))
        ShowEntryRow(select.chosenIndex());
    m_ui->abbrList->setFocus();
}

void CDlgAbbr::OnDelete() {
    const std::vector<int> numbers = SelectedNumbers();
    CSortListCtrl* list = m_ui->abbrList;
    if (numbers.empty()) {
        ShowMessage(MessageCode::DialNotSelected);
        list->setFocus();
        return;
    }
    // Any answer other than Yes leaves the book and the rows as they are.
    if (ShowMessage(MessageCode::ConfirmDelete) != kResultYes) {
        list->setFocus();
        return;
    }
    MarkEdited();
    m_ui->noticeLabel->hide();
    // m_repaired is passed in so that the effects on group and program dials and relay boxes are
    // kept until Apply.
    DeleteAbbrEntries(m_book, numbers, m_repaired);
    // Rows are removed by number because positions shift: with entries 3, 7 and 9 in rows 0 to 2,
    // removing 3 moves 7 to row 0.
    for (const int number : numbers)
        list->DeleteRowByNumber(number);
    UpdateButtons();
    list->setFocus();
}

// FillList clears the selection, so the rows are selected only after the rebuild. An empty NUMBERS
// leaves nothing selected.
void CDlgAbbr::ShowChangedRows(const std::vector<int>& numbers) {
    MarkEdited();
    m_ui->noticeLabel->hide();
    FillList();
    SelectRowsByNumber(m_ui->abbrList, numbers);
}

void CDlgAbbr::OnReplace() {
    const std::vector<int> numbers = SelectedNumbers();
    CDlgReplace dialog(m_book.limits.dialNameLen - 1, m_book.limits.faxNumberDigits - 1,
                       Services().messages, this);
    if (!numbers.empty() && dialog.exec() == QDialog::Accepted) {
        ReplaceInAbbrEntries(m_book, numbers, dialog.request());
        ShowChangedRows(numbers);
    }
    m_ui->abbrList->setFocus();
}

// Moves entries by hand; the lists that name a moved entry follow it.
void CDlgAbbr::OnSort() {
    bool listsChanged = false;
    if (CDlgSort::SortEntries(this, m_book, SortTwin::Abbr, Services().image.tagMode,
                              Services().messages, &listsChanged)) {
        // The flags are combined with OR so that a sort that touches no lists does not erase what
        // an earlier delete noted.
        m_repaired.dialsChanged = m_repaired.dialsChanged || listsChanged;
        m_repaired.relayBoxesChanged = m_repaired.relayBoxesChanged || listsChanged;
        // Entries may have new numbers after the sort, so the old selection is not restored.
        ShowChangedRows({});
    }
    m_ui->abbrList->setFocus();
}

// The import dialogs plug in here.
void CDlgAbbr::OnImport() {
    SayNotYetAvailable(tr("Import"));
}

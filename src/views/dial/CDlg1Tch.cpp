/*
 * Shows the registered dials of the dial book in a list and runs the commands on them. Fill()
 * loads the working copy m_book from the device image, the commands work on that copy and redraw
 * rows, and Apply() writes it back. A row is tied to its record by number, which is the record
 * index plus one, because row positions shift whenever records are left out. Commands that change
 * the book mark the view edited, and m_repaired gathers side effects on linked lists until Apply()
 * passes them to the image.
 */
#include "views/dial/CDlg1Tch.h"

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
#include "views/dial/CDlgNewDial.h"
#include "views/dial/CDlgReplace.h"
#include "views/dial/CDlgSelectNo.h"
#include "views/dial/CDlgSort.h"
#include "views/dial/DialList.h"
#include "views/dial/EntryChecks.h"

#include "ui_CDlg1Tch.h"

using namespace dialmap;

CDlg1Tch::CDlg1Tch(const ViewServices& services, QWidget* parent)
    : FormView(kEntryIndex, services, parent), m_ui(std::make_unique<Ui::CDlg1Tch>()),
      m_japanese(IsJapaneseInterface()) {
    // Has to come first, since it creates the widgets used by everything below.
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dialView"));
    m_ui->titleLabel->setFont(ui::CaptionFont());
    m_ui->noticeLabel->hide();
    m_ui->dialList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ui->dialList->ShowSelectionAlways();

    connect(m_ui->newButton, &QPushButton::clicked, this, &CDlg1Tch::OnNew);
    connect(m_ui->editButton, &QPushButton::clicked, this, &CDlg1Tch::OnEdit);
    connect(m_ui->copyButton, &QPushButton::clicked, this, &CDlg1Tch::OnCopy);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CDlg1Tch::OnDelete);
    connect(m_ui->replaceButton, &QPushButton::clicked, this, &CDlg1Tch::OnReplace);
    connect(m_ui->sortButton, &QPushButton::clicked, this, &CDlg1Tch::OnSort);
    connect(m_ui->importButton, &QPushButton::clicked, this, &CDlg1Tch::OnImport);
    // The signal's item and column are dropped; OnEdit() reads the selection instead, which the
    // double click has already set to the row.
    connect(m_ui->dialList, &QTreeWidget::itemDoubleClicked, this, &CDlg1Tch::OnEdit);
    connect(m_ui->dialList, &QTreeWidget::itemSelectionChanged, this, &CDlg1Tch::UpdateButtons);
    // The book is still empty at this point, so this gives the buttons their state for an empty
    // list.
    UpdateButtons();
}

// Defined here because deleting through the unique_ptr needs the complete Ui::CDlg1Tch type, which
// the generated header supplies to this file.
CDlg1Tch::~CDlg1Tch() = default;

// Changes not yet applied are lost: the edited mark and the repair flags are reset and the book is
// loaded anew.
void CDlg1Tch::Fill() {
    ClearViewEdited();
    m_repaired = {};
    m_ui->noticeLabel->hide();
    // Loading recomputes every destination class from the image.
    LoadDialBook(ViewImage(), m_book, m_japanese);
    FillList();
}

int CDlg1Tch::Apply() {
    ClearViewEdited();
    WriteDialBook(m_book, ViewImage());
    // The repair flags are turned into item numbers for the image, so they must be read before the
    // reset that follows.
    for (const int item : ItemsChangedByRepair(m_repaired))
        ViewImage().repairedItems.insert(item);
    m_repaired = {};
    UpdateButtons();
    m_ui->editButton->setFocus();
    return 0;
}

// Drops the working copy without writing it, so changes survive only if Apply() ran before.
void CDlg1Tch::ReleaseEditArrays() {
    m_book.release();
    m_repaired = {};
}

namespace {

QStringList RowTexts(const DialWorkRecord& r, const DialBook& book, const SearchCharStyle& style) {
    QStringList texts;
    // The texts are code-page bytes until converted here, and their order has to match the columns
    // from DialListColumns().
    for (const std::string& text : DialRowTexts(r, book, style))
        texts.push_back(ToUnicode(text));
    return texts;
}

} // namespace

void CDlg1Tch::FillList() {
    CSortListCtrl* list = m_ui->dialList;
    list->DeleteAllRows();
    QList<CSortListCtrl::Column> columns;
    const bool searchCharMode = ViewLimits().searchCharMode != 0;
    for (const ListColumn& c : DialListColumns(m_japanese, searchCharMode))
        columns.push_back({ToUnicode(Str(c.title)), c.width});
    list->SetColumns(columns);
    const SearchCharStyle style{searchCharMode, Services().image.tagMode};
    for (const DialWorkRecord& r : m_book.dials) {
        // Skipped records leave gaps, so a row's position generally differs from its record index.
        // Code that needs the record must go by the row's number.
        if (r.registered != 1 || r.carried)
            continue;
        list->AddRowWithIcon(list->RowCount(), ShowsGroupIcon(r) ? QStringLiteral("G") : QString(),
                             RowTexts(r, m_book, style));
    }
    for (int c = 0; c < list->columnCount(); ++c) {
        const int width = list->columnWidth(c);
        // A column of width 0 stays closed; fitting it to its contents would open it.
        if (width == 0)
            continue;
        list->resizeColumnToContents(c);
        // Columns grow to fit but never shrink below the given width: with 80 given, contents of
        // 120 make it 120, and contents of 50 put it back to 80.
        if (list->columnWidth(c) < width)
            list->setColumnWidth(c, width);
    }
    // Adding rows does not change the selection and so sends no signal; the buttons and the count
    // need this call.
    UpdateButtons();
}

void CDlg1Tch::ShowRow(int index) {
    if (index < 0 || size_t(index) >= m_book.dials.size())
        return;
    CSortListCtrl* list = m_ui->dialList;
    const DialWorkRecord& r = m_book.dials[size_t(index)];
    const SearchCharStyle style{ViewLimits().searchCharMode != 0, Services().image.tagMode};
    const int number = index + 1;
    // An edited dial already has a row, which must go before the new one is inserted or the dial
    // would appear twice.
    list->DeleteRowByNumber(number);
    // Rows stay in number order: insert before the first row of a higher number.
    int at = list->RowCount();
    // With rows 1, 4 and 7, number 5 goes in at position 2, before 7; number 9 finds no higher row
    // and goes to the end.
    for (int row = 0; row < list->RowCount(); ++row) {
        if (EntryNumberFromText(list->RowText(row, 0).toStdString()) > number) {
            at = row;
            break;
        }
    }
    const int row = list->AddRowWithIcon(at, ShowsGroupIcon(r) ? QStringLiteral("G") : QString(),
                                         RowTexts(r, m_book, style));
    // Leaves the new row as the only selected one, so a following edit or copy acts on it.
    list->clearSelection();
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        item->setSelected(true);
        list->setCurrentItem(item);
        list->scrollToItem(item);
    }
    UpdateButtons();
}

void CDlg1Tch::UpdateButtons() {
    const ListButtons b =
        ListButtonState(size_t(m_ui->dialList->RowCount()),
                        size_t(m_ui->dialList->selectedItems().size()), m_book.dials.size());
    m_ui->newButton->setEnabled(b.newEntry);
    m_ui->editButton->setEnabled(b.edit);
    m_ui->copyButton->setEnabled(b.copy);
    m_ui->deleteButton->setEnabled(b.remove);
    m_ui->replaceButton->setEnabled(b.replace);
    m_ui->sortButton->setEnabled(b.sort);
    // Import depends on the book rather than on the list: it is enabled with no rows shown as long
    // as a book with records is loaded.
    m_ui->importButton->setEnabled(m_book.loaded() && !m_book.dials.empty());
    m_ui->registrationCountEdit->setText(QString::number(b.registrationCount));
}

// Answers record indexes in the order of the rows on screen.
std::vector<int> CDlg1Tch::SelectedIndexes() const {
    std::vector<int> indexes;
    const CSortListCtrl* list = m_ui->dialList;
    for (int row = 0; row < list->RowCount(); ++row) {
        const int number = list->GetNumberIfSelected(row);
        // Only numbers from 1 up are taken as selected rows; number 12 becomes index 11.
        if (number >= 1)
            indexes.push_back(number - 1);
    }
    return indexes;
}

void CDlg1Tch::SayNotYetAvailable(const QString& function) {
    m_ui->noticeLabel->setText(tr("%1 is not available yet in this version.").arg(function));
    m_ui->noticeLabel->show();
    m_ui->dialList->setFocus();
}

// INDEX is the record to edit, or -1 for a new dial, which has no old row to remove.
void CDlg1Tch::OpenByKind(int kind, int index) {
    m_ui->noticeLabel->hide();
    switch (DialogForKind(kind)) {
    case DialDialog::OneTouch: {
        const std::optional<int> stored = CDlgDialEntry::EditEntry(
            this, m_book, ViewImage(), EntryTwin::OneTouch, index, Services().image.tagMode,
            Services().messages, [this](QWidget* parent, const std::string& current) {
                return ChooseEncryptionKey(Services(), parent, current);
            });
        // No value means that nothing was stored, so the view is not marked edited and the rows
        // stay as they are.
        if (!stored)
            break;
        MarkEdited();
        // A changed number leaves the old record free.
        if (index >= 0 && index != *stored)
            m_ui->dialList->DeleteRowByNumber(index + 1);
        // If index 4 was stored at 9, row 5 is gone by now and row 10 is added here.
        ShowRow(*stored);
        break;
    }
    case DialDialog::Chain:
        SayNotYetAvailable(tr("Chain dial registration"));
        return;
    case DialDialog::Group:
        SayNotYetAvailable(tr("Group dial registration"));
        return;
    case DialDialog::Program:
        SayNotYetAvailable(tr("Program dial registration"));
        return;
    case DialDialog::None:
        break;
    }
    m_ui->dialList->setFocus();
}

void CDlg1Tch::OnNew() {
    CDlgNewDial chooser(Services().image.profile.featureSwitches, this);
    // An accepted dialog can still have no type chosen, which shows as a negative value.
    if (chooser.exec() != QDialog::Accepted || chooser.chosenType() < 0)
        return;
    const int kind = chooser.chosenType();
    // The limit is tested before a dialog opens, so the user does not fill in an entry that cannot
    // be registered. Kinds that are not composite skip it.
    if (IsCompositeKind(kind) && CompositeLimitReached(m_book)) {
        ShowMessage(MessageCode::MaxRegistered);
        m_ui->dialList->setFocus();
        return;
    }
    OpenByKind(kind, -1);
}

// One row: the dialog of its kind; several rows: the multi-edit dialog.
void CDlg1Tch::OnEdit() {
    const std::vector<int> indexes = SelectedIndexes();
    if (indexes.empty()) {
        ShowMessage(MessageCode::DialNotSelected);
        m_ui->dialList->setFocus();
        return;
    }
    if (indexes.size() > 1) {
        if (CDlgMultiEdit::EditEntries(this, m_book, ViewImage(), EntryTwin::OneTouch, indexes,
                                       Services().image.tagMode, Services().messages,
                                       [this](QWidget* parent, const std::string& current) {
                                           return ChooseEncryptionKey(Services(), parent, current);
                                       }))
            ShowChangedRows(indexes);
        m_ui->dialList->setFocus();
        return;
    }
    const int index = indexes.front();
    // The index was read from the list, so it is checked against the book before the record's kind
    // is looked up.
    if (size_t(index) >= m_book.dials.size())
        return;
    OpenByKind(m_book.dials[size_t(index)].kind, index);
}

void CDlg1Tch::OnCopy() {
    const std::vector<int> indexes = SelectedIndexes();
    // Copying needs exactly one row; several selected rows get the same message as none.
    if (indexes.size() != 1 || size_t(indexes.front()) >= m_book.dials.size()) {
        ShowMessage(MessageCode::DialNotSelected);
        m_ui->dialList->setFocus();
        return;
    }
    const int source = indexes.front();
    // A copy registers another dial, so a composite one falls under the same limit as in OnNew().
    if (IsCompositeKind(m_book.dials[size_t(source)].kind) && CompositeLimitReached(m_book)) {
        ShowMessage(MessageCode::MaxRegistered);
        m_ui->dialList->setFocus();
        return;
    }
    CDlgSelectNo select(EntryTwin::OneTouch, DialRegisteredFlags(m_book), Services().messages,
                        this);
    if (select.exec() != QDialog::Accepted || select.chosenIndex() < 0) {
        m_ui->dialList->setFocus();
        return;
    }
    // A refused copy returns before MarkEdited().
    if (!CopyDialEntry(m_book, source, select.chosenIndex())) {
        m_ui->dialList->setFocus();
        return;
    }
    MarkEdited();
    ShowRow(select.chosenIndex());
    m_ui->dialList->setFocus();
}

void CDlg1Tch::OnDelete() {
    const std::vector<int> indexes = SelectedIndexes();
    CSortListCtrl* list = m_ui->dialList;
    if (indexes.empty()) {
        ShowMessage(MessageCode::DialNotSelected);
        list->setFocus();
        return;
    }
    // Any answer but Yes keeps the dials. That includes the case without a presenter, where a
    // question gets the answer of its last button.
    if (ShowMessage(MessageCode::ConfirmDelete) != kResultYes) {
        list->setFocus();
        return;
    }
    MarkEdited();
    m_ui->noticeLabel->hide();
    // Group and program dials left without members go with their rows too.
    for (const size_t d : DeleteDialEntries(m_book, indexes, m_repaired))
        list->DeleteRowByNumber(int(d) + 1);
    UpdateButtons();
    list->setFocus();
}

void CDlg1Tch::ShowChangedRows(const std::vector<int>& indexes) {
    MarkEdited();
    m_ui->noticeLabel->hide();
    // Refilling loses the selection, so it is set again below from the indexes turned into row
    // numbers.
    FillList();
    std::vector<int> numbers;
    for (const int d : indexes)
        numbers.push_back(d + 1);
    SelectRowsByNumber(m_ui->dialList, numbers);
}

void CDlg1Tch::OnReplace() {
    const std::vector<int> indexes = SelectedIndexes();
    // The limits passed are one less than the field sizes, the same lengths to which
    // ReplaceInDialEntries() cuts.
    CDlgReplace dialog(m_book.limits.dialNameLen - 1, m_book.limits.faxNumberDigits - 1,
                       Services().messages, this);
    if (!indexes.empty() && dialog.exec() == QDialog::Accepted) {
        // The number of changed records is not used: an accepted request marks the view edited
        // even when nothing matched.
        ReplaceInDialEntries(m_book, indexes, dialog.request());
        ShowChangedRows(indexes);
    }
    m_ui->dialList->setFocus();
}

// Moves dials by hand; the lists that name a moved one-touch or chain dial follow it.
void CDlg1Tch::OnSort() {
    bool listsChanged = false;
    if (CDlgSort::SortEntries(this, m_book, SortTwin::Dial, Services().image.tagMode,
                              Services().messages, &listsChanged)) {
        // Joined with the earlier value, so a sort that changes no list does not erase a repair
        // still waiting for Apply(). The single answer from the dialog sets both flags.
        m_repaired.dialsChanged = m_repaired.dialsChanged || listsChanged;
        m_repaired.relayBoxesChanged = m_repaired.relayBoxesChanged || listsChanged;
        // No rows are selected again, because after a move an old index may belong to a different
        // dial.
        ShowChangedRows({});
    }
    m_ui->dialList->setFocus();
}

// The import dialogs plug in here.
void CDlg1Tch::OnImport() {
    SayNotYetAvailable(tr("Import"));
}

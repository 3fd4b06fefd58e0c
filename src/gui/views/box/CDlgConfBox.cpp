/*
 * Shows one kind of box at a time in a numbered list and edits m_boxes, a working copy that Fill
 * loads from the image. Edits and deletions change the copy; WriteBack puts it into the image,
 * called by Apply and by the undo steps. ShowKind rebuilds columns and rows for a tab, and
 * UpdateButtons then derives the buttons and the relay details from the selection. The list and
 * the user see box numbers from 1, while the book is indexed from 0. The encryption dialog's key
 * selection bypasses the copy and writes into the image directly.
 */
#include "gui/views/box/CDlgConfBox.h"

#include "core/book/DestinationPicker.h"
#include "core/book/RelayBox.h"
#include "core/book/RelayDetails.h"
#include "core/document/UndoHistory.h"
#include "core/image/DeviceImage.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/box/BoxDialogs.h"
#include "gui/views/box/CDlgRelayBox.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/UiResources.h"

#include "ui_CDlgConfBox.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QTabBar>
#include <algorithm>

using namespace dialmap;

namespace {

QStringList Texts(const std::vector<std::string>& cells) {
    QStringList texts;
    for (const auto& cell : cells)
        texts << ToUnicode(cell);
    return texts;
}

} // namespace

CDlgConfBox::CDlgConfBox(const ViewServices& services, QWidget* parent)
    : FormView(services, parent), m_ui(std::make_unique<Ui::CDlgConfBox>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("boxView"));
    m_ui->titleLabel->setFont(ui::TitleFont());
    // The tabs have to be added in the order of the BoxKind values, because a tab index is cast to
    // a BoxKind below and ShowKind casts it back.
    for (const StrId tab : {StrId::TAB_BOX_FCODE, StrId::TAB_BOX_CPHR, StrId::TAB_BOX_RLY})
        m_ui->boxTabs->addTab(ToUnicode(Str(tab)));
    m_ui->boxTabs->setTabToolTip(
        0, tr("Boxes that keep the documents received with their subaddress"));
    m_ui->boxTabs->setTabToolTip(1, tr("Boxes that receive encrypted documents"));
    m_ui->boxTabs->setTabToolTip(
        2, tr("Boxes that pass the documents received with their subaddress on to a list of "
              "destinations"));
    m_ui->editButton->setToolTip(tr("Changes the selected box"));
    m_ui->deleteButton->setToolTip(tr("Deletes the selected boxes"));
    m_ui->relayDetails->setMinimumWidth(150);
    // The detail lines are padded by bytes: a fixed font keeps their values in one column.
    m_ui->relayDetails->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ui->boxList->ShowSelectionAlways();
    // Connected after the tabs are in: QTabBar makes the first added tab current and signals it,
    // which would run ShowKind in the middle of the setup.
    connect(m_ui->boxTabs, &QTabBar::currentChanged, this,
            [this](int tab) { ShowKind(BoxKind(tab)); });
    connect(m_ui->boxList, &QTreeWidget::itemSelectionChanged, this, &CDlgConfBox::UpdateButtons);
    connect(m_ui->boxList, &QTreeWidget::itemDoubleClicked, this, &CDlgConfBox::OnEdit);
    // Enter bypasses the Edit button, so its enabled state is asked here. A double click goes
    // straight to OnEdit, which makes its own checks.
    connect(m_ui->boxList, &CSortListCtrl::enterPressed, this, [this] {
        if (m_ui->editButton->isEnabled())
            OnEdit();
    });
    connect(m_ui->editButton, &QPushButton::clicked, this, &CDlgConfBox::OnEdit);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CDlgConfBox::OnDelete);
    // With an empty list this leaves Edit and Delete disabled until a Fill brings rows.
    UpdateButtons();
}

CDlgConfBox::~CDlgConfBox() = default;

void CDlgConfBox::Fill() {
    LoadBoxBook(ViewImage(), m_boxes, IsJapaneseInterface());
    m_loaded = true;
    ClearViewEdited();
    // Returning to the first tab would signal and run ShowKind through the connection, yet no
    // signal comes if that tab is already current. Blocking the signal and calling ShowKind
    // directly gives one rebuild in both cases.
    const QSignalBlocker block(m_ui->boxTabs);
    m_ui->boxTabs->setCurrentIndex(0);
    ShowKind(BoxKind::Confidential);
}

// Does nothing before the first Fill or after ReleaseEditArrays; m_boxes is then just an empty
// book, and writing it would overwrite the boxes in the image.
void CDlgConfBox::WriteBack() {
    if (m_loaded)
        WriteBoxBook(m_boxes, ViewImage());
}

// Has nothing to refuse and returns 0 in all cases: fields reach m_boxes after a dialog was closed
// with OK, and the dialogs do their checking there.
int CDlgConfBox::Apply() {
    WriteBack();
    ClearViewEdited();
    UpdateButtons();
    m_ui->editButton->setFocus();
    return 0;
}

// Clearing m_loaded along with the book makes OnEdit, OnDelete and WriteBack return at once until
// the next Fill.
void CDlgConfBox::ReleaseEditArrays() {
    m_boxes = BoxBook();
    m_loaded = false;
    m_ui->boxList->DeleteAllRows();
    m_ui->relayDetails->clear();
}

// Runs after a click on a tab as well as from a direct call. In the second case the tab bar may
// still be on another kind; it is moved with its signals blocked so that this method isn't entered
// again.
void CDlgConfBox::ShowKind(BoxKind kind) {
    m_kind = kind;
    if (m_ui->boxTabs->currentIndex() != int(kind)) {
        const QSignalBlocker block(m_ui->boxTabs);
        m_ui->boxTabs->setCurrentIndex(int(kind));
    }
    // The relay tab shares the width with the relay details: the list two fifths.
    const bool relay = kind == BoxKind::Relay;
    m_ui->relayDetails->setVisible(relay);
    m_ui->listLayout->setStretch(0, relay ? 2 : 1);
    m_ui->listLayout->setStretch(1, relay ? 3 : 0);
    QList<CSortListCtrl::Column> columns;
    for (const auto& column : BoxColumns(kind, m_boxes.netfaxRxColumn()))
        columns.append({ToUnicode(column.title), column.width});
    m_ui->boxList->SetColumns(columns);
    // A title longer than its column (the Japanese ones) widens the column to show it whole.
    QHeaderView* header = m_ui->boxList->header();
    for (int c = 0; c + 1 < columns.size(); ++c)
        if (header->sectionSizeHint(c) > m_ui->boxList->columnWidth(c))
            m_ui->boxList->setColumnWidth(c, header->sectionSizeHint(c));
    FillRows();
    if (m_ui->boxList->RowCount() > 0)
        m_ui->boxList->SelectRow(0);
    // Needed even though selecting a row signals: with no rows nothing is selected, and the
    // buttons and relay details of the former kind would stay.
    UpdateButtons();
}

// Drops the selection without a signal, so a caller has to select a row and call UpdateButtons
// afterwards.
void CDlgConfBox::FillRows() {
    const QSignalBlocker block(m_ui->boxList);
    m_ui->boxList->DeleteAllRows();
    for (size_t i = 0; i < m_boxes.count(m_kind); ++i)
        m_ui->boxList->AddRow(int(i), Texts(BoxRowTexts(m_boxes, m_kind, i)));
}

// Rewrites one row in place, which keeps the selection and scroll position that FillRows would
// lose. The row is looked up by its number (box 0 is number 1), since a row's position need not
// match its box.
void CDlgConfBox::SetRow(size_t box) {
    const int row = m_ui->boxList->FindRowByNumber(int(box) + 1);
    if (row < 0)
        return;
    QStringList texts = Texts(BoxRowTexts(m_boxes, m_kind, box));
    // A freed box keeps only its number: the other cells are emptied.
    while (texts.size() < m_ui->boxList->columnCount())
        texts << QString();
    m_ui->boxList->SetRowTexts(row, texts);
}

// Clears the other rows first, so that the box ends up as the single selection that OnEdit asks
// for.
void CDlgConfBox::SelectBox(size_t box) {
    const int row = m_ui->boxList->FindRowByNumber(int(box) + 1);
    if (row < 0)
        return;
    m_ui->boxList->DeselectAll();
    m_ui->boxList->SelectRow(row);
    m_ui->boxList->scrollToItem(m_ui->boxList->topLevelItem(row));
}

// Gives box indexes in row order, which need not be number order. The range test drops what lies
// outside 1 to the count of the current kind, so the indexes fit the book: number 1 gives 0.
std::vector<size_t> CDlgConfBox::SelectedBoxes() const {
    std::vector<size_t> boxes;
    for (int row = 0; row < m_ui->boxList->RowCount(); ++row) {
        const int number = m_ui->boxList->GetNumberIfSelected(row);
        if (number >= 1 && size_t(number) <= m_boxes.count(m_kind))
            boxes.push_back(size_t(number - 1));
    }
    return boxes;
}

// Edit takes exactly one row, registered or free, since editing a free box is how it gets
// registered. Delete needs at least one registered box in the selection: three rows with one
// registered enable Delete but not Edit.
void CDlgConfBox::UpdateButtons() {
    const auto selected = SelectedBoxes();
    m_ui->editButton->setEnabled(selected.size() == 1);
    bool anyRegistered = false;
    for (const size_t box : selected)
        anyRegistered = anyRegistered || m_boxes.registered(m_kind, box);
    m_ui->deleteButton->setEnabled(anyRegistered);
    UpdateRelayDetails();
}

// Of several selected boxes the first in row order is described; if that one is not registered,
// the details stay empty.
void CDlgConfBox::UpdateRelayDetails() {
    m_ui->relayDetails->clear();
    if (m_kind != BoxKind::Relay)
        return;
    const auto selected = SelectedBoxes();
    if (selected.empty() || !m_boxes.registered(BoxKind::Relay, selected.front()))
        return;
    for (const auto& line : RelayDetailLines(m_boxes.book, selected.front()))
        m_ui->relayDetails->addItem(ToUnicode(line));
}

// Uses MarkModified and not MarkEdited, because the keys are already in the image and m_boxes has
// not changed.
void CDlgConfBox::KeysWritten() {
    if (Services().flags)
        Services().flags->MarkModified();
}

void CDlgConfBox::OnEdit() {
    if (!m_loaded)
        return;
    // Gives -1 when no row is selected and -2 when several are; otherwise it is the box number,
    // counted from 1.
    const int number = m_ui->boxList->GetSelectedNumber();
    if (number == -1) {
        ShowMessage(MessageCode::DialNotSelected);
        return;
    }
    if (number == -2) {
        ShowMessage(MessageCode::SelectOnlyOne);
        return;
    }
    const size_t box = size_t(number - 1);
    if (box >= m_boxes.count(m_kind))
        return;
    if (m_boxes.holdsPages(m_kind, box)) {
        ShowMessage(MessageCode::NotEditableData);
        return;
    }
    if (m_kind == BoxKind::Relay) {
        EditRelayBox(box);
        return;
    }
    // Opened before the dialog, because the key selection can write into the image while the
    // dialog is up and that write has to fall within the step. The callback brings the image up to
    // the state of m_boxes.
    UndoScope step(History(), tr("Edit box %1").arg(number), [this] { WriteBack(); });
    bool stored = false;
    // Keys chosen through "..." are written into the image at once: they stay in this step even
    // when the box dialog is cancelled.
    bool keysWritten = false;
    if (m_kind == BoxKind::Confidential) {
        CDlgConfBoxReg dialog(m_boxes, box, FieldsOf(m_boxes.conf[box]), Services().messages, this);
        if (dialog.exec() == QDialog::Accepted) {
            StoreConfBox(m_boxes, box, dialog.fields());
            stored = true;
        }
    } else {
        CDlgEncBox dialog(
            m_boxes, box, FieldsOf(m_boxes.enc[box]), ViewImage(),
            [this, &keysWritten] {
                // The flag is declared outside this branch and so outlives the dialog that holds
                // the callback.
                keysWritten = true;
                KeysWritten();
            },
            Services().messages, this);
        if (dialog.exec() == QDialog::Accepted) {
            StoreEncBox(m_boxes, box, dialog.fields());
            stored = true;
        }
    }
    // The step is dropped if neither the box nor the keys changed. After a cancelled dialog with
    // new keys it stays, but the block below is skipped, as m_boxes is unchanged.
    if (!stored && !keysWritten)
        step.Cancel();
    if (stored) {
        MarkEdited();
        if (m_kind == BoxKind::Confidential)
            SetRow(box);
        else
            FillRows();
        SelectBox(box);
        UpdateButtons();
    }
    m_ui->boxList->setFocus();
}

void CDlgConfBox::EditRelayBox(size_t box) {
    CDlgRelayBox dialog(m_boxes, box, FieldsOf(m_boxes.book.relayBoxes[box]),
                        HasAbbreviatedTab(ViewImage()), Services().messages, this);
    UndoScope step(History(), tr("Edit box %1").arg(box + 1), [this] { WriteBack(); });
    if (dialog.exec() != QDialog::Accepted)
        step.Cancel();
    else {
        StoreRelayBox(m_boxes, box, dialog.fields());
        MarkEdited();
        CSortListCtrl* list = m_ui->boxList;
        // Read before FillRows removes the items. An empty list has no item in its corner, which
        // gives -1 and is raised to 0.
        const int top = std::max(0, list->indexOfTopLevelItem(list->itemAt(0, 0)));
        FillRows();
        SelectBox(box);
        // Keeps the rows below the former top row in view, as far as there are rows.
        const int keep = std::min(top + kRowsKeptInView, list->RowCount() - 1);
        // With top row 20, row 36 is brought into view in a list of 100 rows, and the last one,
        // row 29, in a list of 30. An empty list gives -1 and is not scrolled.
        if (keep >= 0)
            list->scrollToItem(list->topLevelItem(keep));
        UpdateButtons();
    }
    m_ui->boxList->setFocus();
}

void CDlgConfBox::OnDelete() {
    if (!m_loaded)
        return;
    const auto selected = SelectedBoxes();
    if (selected.empty()) {
        ShowMessage(MessageCode::DialNotSelected);
        return;
    }
    // Any answer but Yes leaves the boxes alone. Without a presenter the question gets its last
    // button, so nothing is deleted then either.
    if (ShowMessage(MessageCode::ConfirmDelete) != MessageAnswer::Yes)
        return;
    UndoScope step(History(),
                   selected.size() == 1 ? tr("Delete 1 box")
                                        : tr("Delete %1 boxes").arg(selected.size()),
                   [this] { WriteBack(); });
    MarkEdited();
    const BoxDeleteResult result = DeleteBoxes(m_boxes, m_kind, selected);
    // The rows are rewritten in place and stay selected, so UpdateButtons below must judge Delete
    // again for boxes that are now free.
    for (const size_t box : selected)
        SetRow(box);
    // Said after the rows are refreshed, so the list behind the message already shows which boxes
    // went and which were kept.
    if (result.keptWithPages)
        ShowMessage(MessageCode::CannotDeleteData);
    UpdateButtons();
    m_ui->boxList->setFocus();
}

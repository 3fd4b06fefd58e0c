#include "gui/views/common/CDlgAddDest.h"

#include "core/book/DialBook.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/CDestinationList.h"
#include "gui/views/common/CDlgInputFaxNo.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/HelpWindow.h"
#include "ui_CDlgAddDest.h"

#include <QPushButton>
#include <QTabBar>

using namespace dialmap;

namespace {

// The headers of one tab. Cells are filled by position from PickerRow::texts, so a column added or
// moved here needs the same change in the rows the picker builds.
QList<CSortListCtrl::Column> CandidateColumns(const QWidget* list, PickerTab tab) {
    const auto column = [](StrId title, int units) {
        return CSortListCtrl::Column{ToUnicode(Str(title)), units};
    };
    // Chain rows have three columns, against eight for the other tabs, so switching tabs has to
    // reset the columns as well as the rows.
    if (tab == PickerTab::Chain)
        return {column(StrId::stNo, 5), column(StrId::stChnName, 12), column(StrId::stChnNo, 12)};
    // The speed column asks for 6 units but may get more, so that its longest text fits. The last
    // column has width 0 because FitLastColumn gives it the space left over.
    return {column(StrId::stNo, 5),
            column(StrId::stDestName, 12),
            column(StrId::stFaxno, 12),
            column(StrId::stSpeed, CDestinationList::SpeedColumnUnits(list, 6)),
            column(StrId::stMode, 6),
            column(StrId::stEncKey, 0),
            column(StrId::stEncBox, 0),
            column(StrId::stSubAdrs, 0)};
}

// The default case serves the chain tab, so a new PickerTab value would show the chain title until
// it gets its own case.
StrId TabTitle(PickerTab tab) {
    switch (tab) {
    case PickerTab::Abbr:
        return StrId::TAB_INC_ABBR;
    case PickerTab::Dial:
        return StrId::TAB_INC_ONET;
    default:
        return StrId::TAB_INC_CHN;
    }
}

} // namespace

CDlgAddDest::CDlgAddDest(const DialBook& book, int purpose, bool abbreviatedTab,
                         const DestinationList& list, const ListCapacity& capacity,
                         MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CDlgAddDest>()),
      picker_(book, purpose, abbreviatedTab, list, capacity), messages_(messages) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("addDestinationDialog"));
    SetBuddy(ui->destinationLabel, ui->destinations->listControl());
    ui->destinations->setColumns(CDestinationList::Columns::Picker);
    ui->destinations->setSource(&book, capacity);
    ui->destinations->setMessages(messages);
    ui->destinations->setList(picker_.list());

    for (PickerTab tab : picker_.tabs())
        ui->candidateTabs->addTab(ToUnicode(Str(TabTitle(tab))));
    ui->candidateTabs->setObjectName(QStringLiteral("candidateTabs"));
    fillCandidates();
    CDestinationList::KeepLastColumnFitted(ui->candidateList);

    connect(ui->candidateTabs, &QTabBar::currentChanged, this, &CDlgAddDest::fillCandidates);
    connect(ui->candidateList, &QTreeWidget::itemDoubleClicked, this, &CDlgAddDest::addSelected);
    connect(ui->addButton, &QPushButton::clicked, this, &CDlgAddDest::addSelected);
    connect(ui->newFaxButton, &QPushButton::clicked, this, &CDlgAddDest::addFaxNumber);
    connect(ui->destinations, &CDestinationList::listChanged, this,
            [this] { picker_.list() = ui->destinations->list(); });
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The keyboard starts in the list of dials to add (the tabs come before it).
    ui->candidateList->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgAddDest::~CDlgAddDest() = default;

PickerTab CDlgAddDest::currentTab() const {
    const int index = ui->candidateTabs->currentIndex();
    const auto& tabs = picker_.tabs();
    // The tab bar answers -1 when it has no current tab; that and an index past the end fall back
    // to the first tab, so tabs() must not be empty.
    return index >= 0 && size_t(index) < tabs.size() ? tabs[size_t(index)] : tabs.front();
}

// QTabBar emits currentChanged only when the index really changes, so asking for the tab already
// shown has to refill the list directly.
void CDlgAddDest::showTab(int index) {
    if (ui->candidateTabs->currentIndex() == index)
        fillCandidates();
    else
        ui->candidateTabs->setCurrentIndex(index);
}

void CDlgAddDest::fillCandidates() {
    CSortListCtrl* list = ui->candidateList;
    // Painting is held back while rows and columns are replaced, and must be switched on again
    // before leaving.
    list->setUpdatesEnabled(false);
    list->DeleteAllRows();
    list->SetColumns(CandidateColumns(list, currentTab()));
    CDestinationList::FitLastColumn(list);
    int row = 0;
    for (const PickerRow& r : picker_.rows(currentTab())) {
        QStringList cells;
        for (const std::string& text : r.texts)
            cells << ToUnicode(text);
        list->AddRow(row++, cells);
    }
    list->setUpdatesEnabled(true);
    if (list->RowCount() > 0)
        list->SelectRow(0);
}

void CDlgAddDest::addSelected() {
    CSortListCtrl* list = ui->candidateList;
    std::vector<int> numbers;
    for (int r = 0; r < list->RowCount(); ++r) {
        // A negative answer marks a row that is not selected; the others give the number that the
        // picker works with.
        const int number = list->GetNumberIfSelected(r);
        if (number >= 0)
            numbers.push_back(number);
    }
    // The check comes before anything is changed, so a refusal leaves both lists as they were.
    if (!PassCheck(messages_, picker_.CheckAdd(currentTab(), numbers)))
        return;
    // Add may report messages and still have changed the list, so the messages and the two result
    // flags are handled independently.
    const auto result = picker_.Add(currentTab(), numbers);
    for (MessageCode message : result.messages)
        ShowMessage(messages_, message);
    if (result.listChanged)
        showAdded(result.added);
    if (result.showFirstTab)
        showTab(0);
}

// Cancel and a refused number both return early; the focus goes back to the button only after
// AddTyped has run, ready for another number.
void CDlgAddDest::addFaxNumber() {
    CDlgInputFaxNo input(picker_.book().limits.faxNumberDigits, messages_, this);
    if (input.exec() != QDialog::Accepted)
        return;
    const TypedNumber typed = input.values();
    if (!PassCheck(messages_, picker_.CheckAddTyped(typed)))
        return;
    const auto result = picker_.AddTyped(typed);
    for (MessageCode message : result.messages)
        ShowMessage(messages_, message);
    if (result.listChanged)
        showAdded(result.added);
    ui->newFaxButton->setFocus();
}

// setList selects the first row, so the new rows must be selected after it. With 5 destinations
// and 3 added, rows 5 to 7 end up selected and row 7 is shown.
void CDlgAddDest::showAdded(int added) {
    ui->destinations->setList(picker_.list());
    ui->destinations->selectLastRows(added);
}

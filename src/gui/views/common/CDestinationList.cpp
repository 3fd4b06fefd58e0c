#include "gui/views/common/CDestinationList.h"

#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/CDlgAddDest.h"
#include "gui/widgets/CSortListCtrl.h"
#include "ui_CDestinationList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelection>
#include <QPushButton>
#include <algorithm>

using namespace dialmap;

namespace {

struct ColumnSpec {
    StrId title;
    int units;
};

// The kinds of list differ in the width of the chain column and in whether the last column exists.
// The speed column is widened to fit its longest text.
QList<CSortListCtrl::Column> ColumnsOf(const QWidget* list, CDestinationList::Columns columns) {
    const int chainUnits = columns == CDestinationList::Columns::Picker  ? 10
                           : columns == CDestinationList::Columns::Group ? 6
                                                                         : 8;
    std::vector<ColumnSpec> specs = {
        {StrId::stNo, 5},
        {StrId::stDestName, 10},
        {StrId::stChnNo, chainUnits},
        {StrId::stFaxno, 10},
        {StrId::stSpeed, CDestinationList::SpeedColumnUnits(list, 6)},
        {StrId::stMode, 7},
        {StrId::stEncKey, 0},
        {StrId::stEncBox, 0},
        {StrId::stSubAdrs, 0},
    };
    // The picker has nine columns and the other lists ten. The extra one stands last, so the order
    // of the cells is the same for both and refill only has to stop at the column count.
    if (columns != CDestinationList::Columns::Picker)
        specs.push_back({StrId::stSubPass, 0});
    QList<CSortListCtrl::Column> result;
    for (const ColumnSpec& s : specs)
        result.push_back({ToUnicode(Str(s.title)), s.units});
    return result;
}

} // namespace

CDestinationList::CDestinationList(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::CDestinationList>()) {
    ui->setupUi(this);
    // The order of the rows is the order of dialling: the headers do not sort.
    ui->destinationList->header()->setSectionsClickable(false);
    // The Add button stays hidden until setPickerPurpose gives a purpose other than 0.
    ui->addButton->hide();
    connect(ui->addButton, &QPushButton::clicked, this, &CDestinationList::addDestinations);
    connect(ui->deleteButton, &QPushButton::clicked, this, &CDestinationList::deleteSelected);
    connect(ui->chainDeleteButton, &QPushButton::clicked, this, &CDestinationList::deleteChains);
    setColumns(columns_);
    KeepLastColumnFitted(ui->destinationList);
}

CDestinationList::~CDestinationList() = default;

void CDestinationList::setSource(const DialBook* book, const ListCapacity& capacity) {
    book_ = book;
    capacity_ = capacity;
    // The capacity may bring another numbering, so the list already held is synced again before it
    // is shown.
    SyncPendingChain(list_, capacity_.numbering);
    refill();
}

void CDestinationList::setColumns(Columns columns) {
    columns_ = columns;
    ui->destinationList->SetColumns(ColumnsOf(ui->destinationList, columns));
    FitLastColumn(ui->destinationList);
    refill();
}

void CDestinationList::setPickerPurpose(int purpose, bool abbreviatedTab) {
    purpose_ = purpose;
    abbreviatedTab_ = abbreviatedTab;
    ui->addButton->setVisible(purpose != 0);
}

void CDestinationList::setListCommands(ListCommand deleteCommand, ListCommand chainDeleteCommand) {
    deleteCommand_ = std::move(deleteCommand);
    chainDeleteCommand_ = std::move(chainDeleteCommand);
}

void CDestinationList::runListCommand(const ListCommand& command) {
    // The command changes list_ in place. An answer of false means that nothing changed, so the
    // rows and the selection stay and no signal is sent.
    if (!command(list_, selectedRows()))
        return;
    refill();
    if (rowCount() > 0)
        selectRows({0});
    emit listChanged();
}

void CDestinationList::setList(const DestinationList& list) {
    list_ = list;
    SyncPendingChain(list_, capacity_.numbering);
    refill();
    if (rowCount() > 0)
        selectRows({0});
}

int CDestinationList::rowCount() const {
    return ui->destinationList->RowCount();
}

int CDestinationList::SpeedColumnUnits(const QWidget* list, int units) {
    constexpr int kCellPadding = 16;
    const QFontMetrics metrics = list->fontMetrics();
    int widest = 0;
    for (int row = 0; row < TableRowCount(TableId::SpeedStr); ++row)
        widest = std::max(widest,
                          metrics.horizontalAdvance(ToUnicode(TableRow(TableId::SpeedStr, row))));
    // One unit is ten pixels, and adding 9 rounds up: a widest text of 60 pixels gives (60 + 16 +
    // 9) / 10 = 8 units. The given units are the minimum, so a text of 30 pixels, which needs 5,
    // still gets 6 when 6 is asked for.
    return std::max(units, (widest + kCellPadding + 9) / 10);
}

CSortListCtrl* CDestinationList::listControl() const {
    return ui->destinationList;
}

QPushButton* CDestinationList::addButton() const {
    return ui->addButton;
}

// The rows come out in ascending order, so front() is the topmost selected row; deleteSelected
// relies on that.
std::vector<int> CDestinationList::selectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < rowCount(); ++r)
        if (ui->destinationList->IsRowSelected(r))
            rows.push_back(r);
    return rows;
}

// Replaces the selection. Rows outside the list are skipped, and if none remains the list ends up
// with nothing selected.
void CDestinationList::selectRows(const std::vector<int>& rows) {
    CSortListCtrl* list = ui->destinationList;
    list->DeselectAll();
    // One selection for all rows: a long run is selected at once, not row by row.
    QItemSelection selection;
    int last = -1;
    for (int r : rows) {
        if (r < 0 || r >= rowCount())
            continue;
        const QModelIndex index = list->model()->index(r, 0);
        selection.select(index, index);
        last = r;
    }
    if (last < 0)
        return;
    // The selection holds only indexes of column 0; the Rows flag widens each to its whole row.
    list->selectionModel()->select(selection,
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->SelectRow(last);
    list->scrollToItem(list->topLevelItem(rows.front()));
}

void CDestinationList::selectLastRows(int count) {
    std::vector<int> rows;
    // With 10 rows and a count of 3 this takes rows 7, 8 and 9; a count larger than the list takes
    // them all.
    for (int r = std::max(0, rowCount() - count); r < rowCount(); ++r)
        rows.push_back(r);
    selectRows(rows);
    // selectRows scrolls to the first of the rows, so the view is moved on to the end afterwards.
    if (rowCount() > 0)
        ui->destinationList->scrollToItem(ui->destinationList->topLevelItem(rowCount() - 1));
}

void CDestinationList::refill() {
    CSortListCtrl* control = ui->destinationList;
    // The old rows go even when there is no book, so none of them outlives its source.
    control->DeleteAllRows();
    if (!book_)
        return;
    const int columns = control->columnCount();
    // Painting is held back while the rows are added, so a long list is drawn once and not row by
    // row.
    control->setUpdatesEnabled(false);
    int row = 0;
    for (const DestinationRowTexts& texts : FillDestinationList(list_, *book_)) {
        QStringList cells;
        // Stops at the columns the control shows, since the picker has fewer of them than the
        // other lists.
        for (int c = 0; c < columns && c < kDestinationColumnCount; ++c)
            cells << ToUnicode(texts[size_t(c)]);
        control->AddRow(row++, cells);
    }
    control->setUpdatesEnabled(true);
}

void CDestinationList::addDestinations() {
    if (!book_ || purpose_ == 0)
        return;
    CDlgAddDest picker(*book_, purpose_, abbreviatedTab_, list_, capacity_, messages_, window());
    const bool accepted = picker.exec() == QDialog::Accepted;
    // The keyboard goes back to the list, not to Add: Enter must not open the picker again.
    listControl()->setFocus(Qt::OtherFocusReason);
    if (!accepted)
        return;
    list_ = picker.list();
    refill();
    if (rowCount() > 0)
        selectRows({0});
    emit listChanged();
}

void CDestinationList::deleteSelected() {
    if (deleteCommand_) {
        runListCommand(deleteCommand_);
        return;
    }
    const std::vector<int> rows = selectedRows();
    // The check runs first and its refusal skips the deletion. The rows were read before the
    // change, because refill drops the selection.
    if (!PassCheck(messages_, CheckDeleteRows(rows)) || !DeleteSelectedRows(list_, capacity_, rows))
        return;
    refill();
    // Selects the row that moved up to the topmost deleted place, or else the last one: deleting
    // rows 3 and 4 of five leaves three, and min(3, 2) selects row 2.
    if (rowCount() > 0)
        selectRows({std::min(rows.front(), rowCount() - 1)});
    emit listChanged();
}

void CDestinationList::deleteChains() {
    if (chainDeleteCommand_) {
        runListCommand(chainDeleteCommand_);
        return;
    }
    CSortListCtrl* control = ui->destinationList;
    const int top = control->indexOfTopLevelItem(control->itemAt(0, 0));
    const std::vector<int> rows = selectedRows();
    if (!PassCheck(messages_, CheckDeleteChains(list_, rows)))
        return;
    const ChainDeletionResult result = DeleteSelectedChains(list_, capacity_, rows);
    for (const MessageCode notice : result.notices)
        ShowMessage(messages_, notice);
    if (!result.changed)
        return;
    refill();
    selectRows(result.rowsWithoutChain);
    // Keeps the view where it was, as far as the rows allow.
    const int keep = std::min(std::max(top, 0) + 7, rowCount() - 1);
    if (keep >= 0)
        control->scrollToItem(control->topLevelItem(keep));
    emit listChanged();
}

void CDestinationList::FitLastColumn(CSortListCtrl* list) {
    const int last = list->columnCount() - 1;
    if (last < 0)
        return;
    int others = 0;
    for (int c = 0; c < last; ++c)
        others += list->columnWidth(c);
    // The last column takes what the others leave: 80 pixels when they use 420 of 500. When they
    // use more than the viewport has, the width is 0 and not negative.
    list->setColumnWidth(last, std::max(0, list->viewport()->width() - others));
}

namespace {

// Refits the last column whenever the watched viewport changes size. It is a child of the list and
// is deleted with it.
class LastColumnFitter : public QObject {
public:
    explicit LastColumnFitter(CSortListCtrl* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            CDestinationList::FitLastColumn(list_);
        // The event is passed on, so the list still handles the resize itself.
        return false;
    }

private:
    CSortListCtrl* list_;
};

} // namespace

void CDestinationList::KeepLastColumnFitted(CSortListCtrl* list) {
    // The filter sits on the viewport and not on the list, because a scroll bar that comes or goes
    // changes the viewport's width while the list keeps its size. The call after it fits the
    // column at once, before any resize. Call this once for a list, as each call adds another
    // filter.
    list->viewport()->installEventFilter(new LastColumnFitter(list));
    FitLastColumn(list);
}

/*
 * Shows rows of text in a flat tree widget that sorts on a header click and lets one column take
 * up the spare width. Number lookups read the text in column 0, because a sort moves the items and
 * a row's position does not last. OnHeaderClicked and SortByColumn set the sort column and
 * direction before they call Sort; AddRow and SetRowTexts clear them. Widths set by the class
 * itself are changed under m_filling, so OnSectionResized can tell them from changes made outside.
 */
#include "gui/widgets/CSortListCtrl.h"

#include "core/platform/CodePage.h"
#include "core/rules/SortCompare.h"
#include "gui/widgets/UiResources.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPalette>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int kRowKeyRole = Qt::UserRole;
// The key counter goes back to 0 from this value and so does not step onto 0xFFFFFFFF.
constexpr uint32_t kLastRowKey = 0xFFFFFFFEu;
// What the last column leaves of the control's width: its frame and the vertical scroll bar.
constexpr int kScrollBarRoom = 20;

} // namespace

CSortListCtrl::CSortListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(0);
    // Qt's own stretching would compete with FillLastShownColumn, which also keeps a least width.
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header(), &QHeaderView::sectionClicked, this, &CSortListCtrl::OnHeaderClicked);
    connect(header(), &QHeaderView::sectionResized, this, &CSortListCtrl::OnSectionResized);
}

// With 6 units and a title 50 pixels wide, the choice is between 60 and 74, so the column gets 74.
// With 0 units it gets 0 whatever its title.
int CSortListCtrl::OwnWidth(const Column& column) const {
    // A visible column is at least as wide as its title (with room for the sort mark), in
    // either language; a collapsed one stays collapsed.
    const int units = column.widthUnits * 10;
    const int title = header()->fontMetrics().horizontalAdvance(column.title) + 24;
    return units > 0 ? std::max(units, title) : 0;
}

void CSortListCtrl::SetColumns(const QList<Column>& columns) {
    // setHeaderLabels can raise the column count but does not lower it, so the old columns have to
    // go first.
    DeleteAllColumns();
    m_fillColumn = -1;
    if (columns.isEmpty())
        return;
    QStringList titles;
    for (const Column& c : columns)
        titles << c.title;
    setHeaderLabels(titles);
    // Each setColumnWidth reports a resize; without the flag the filling would run while later
    // columns still have their old widths.
    m_filling = true;
    for (int i = 0; i < columns.size(); ++i) {
        const int own = OwnWidth(columns[i]);
        setColumnWidth(i, own);
        // The last column with a width ends up as the filling one. If all are collapsed,
        // m_fillColumn stays -1 and nothing is filled.
        if (own > 0) {
            m_fillColumn = i;
            m_fillMinimum = own;
        }
    }
    m_filling = false;
    FillLastShownColumn();
}

// The width at which all columns fit without filling. The room beside them is the real frame and
// scroll bar, but at least the 20 pixels FillLastShownColumn holds back.
int CSortListCtrl::WidthForColumns(const QList<Column>& columns) const {
    int width =
        std::max(kScrollBarRoom, 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent,
                                                                         nullptr, this));
    for (const Column& c : columns)
        width += OwnWidth(c);
    return width;
}

// Columns only grow here, and collapsed ones stay collapsed. The filling column just gets a higher
// least width, as its real width is worked out at the end from what the others leave.
void CSortListCtrl::GrowColumnsToContents() {
    m_filling = true;
    for (int c = 0; c < columnCount(); ++c) {
        if (columnWidth(c) == 0)
            continue;
        const int contents = std::max(sizeHintForColumn(c), header()->sectionSizeHint(c));
        if (c == m_fillColumn)
            m_fillMinimum = std::max(m_fillMinimum, contents);
        else if (columnWidth(c) < contents)
            setColumnWidth(c, contents);
    }
    m_filling = false;
    FillLastShownColumn();
}

void CSortListCtrl::FillLastShownColumn() {
    // DeleteAllColumns leaves m_fillColumn as it was, so the index can lie past the last column.
    if (m_fillColumn < 0 || m_fillColumn >= columnCount())
        return;
    int others = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (c != m_fillColumn && !isColumnHidden(c))
            others += columnWidth(c);
    // 20 pixels stay for the frame and the vertical scroll bar.
    const int rest = width() - others - kScrollBarRoom;
    m_filling = true;
    // In a control 400 wide with 250 in other columns, 130 is left. A least width of 100 gives
    // 130; one of 150 gives 150, and the list then scrolls sideways.
    setColumnWidth(m_fillColumn, std::max(m_fillMinimum, rest));
    m_filling = false;
}

void CSortListCtrl::OnSectionResized(int column, int, int newSize) {
    if (m_filling)
        return;
    // A width given from outside (the user's drag, a fit to the contents) is the filling
    // column's new least width; another column's change moves the rest.
    if (column == m_fillColumn) {
        m_fillMinimum = newSize;
        // A filling column shrunk to nothing gives up its role, or the next resize of the control
        // would open it again.
        if (newSize == 0)
            m_fillColumn = -1;
        return;
    }
    FillLastShownColumn();
}

void CSortListCtrl::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The Enter key of the number pad carries KeypadModifier, so that flag is ignored. With no
    // receiver connected, the key takes its usual way through the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        isSignalConnected(QMetaMethod::fromSignal(&CSortListCtrl::enterPressed))) {
        event->accept();
        emit enterPressed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CSortListCtrl::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    FillLastShownColumn();
}

// Returns the current key and moves the counter on by one per text: a row of three texts at key 10
// gets 10, and the next row gets 13. From 0xFFFFFFFD, three steps lead over 0xFFFFFFFE and 0 to 1.
uint32_t CSortListCtrl::TakeRowKey(int texts) {
    const uint32_t key = m_rowKey;
    for (int i = 0; i < texts; ++i)
        m_rowKey = m_rowKey >= kLastRowKey ? 0 : m_rowKey + 1;
    return key;
}

void CSortListCtrl::ResetSort() {
    m_sortColumn = -1;
    m_sortDescending = 0;
}

// A row number outside the list is clamped, so -1 inserts at the top and a large one appends. The
// new row need not fit the sorted order, hence the reset.
void CSortListCtrl::AddRow(int row, const QStringList& texts) {
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, kRowKeyRole, TakeRowKey(int(texts.size())));
    insertTopLevelItem(std::clamp(row, 0, topLevelItemCount()), item);
    ResetSort();
}

// Returns the place the row really took, which differs from the one asked for when that was
// clamped. An icon list too short for the index leaves the row without an icon.
int CSortListCtrl::AddRowWithIcon(int row, const QString& key, const QStringList& texts) {
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, kRowKeyRole, TakeRowKey(int(texts.size())));
    const int iconIndex = key == QLatin1String("G") ? 1 : 0;
    const QList<QIcon>& icons = dialmap::ui::IconListB();
    if (iconIndex < icons.size())
        item->setIcon(0, icons[iconIndex]);
    const int position = std::clamp(row, 0, topLevelItemCount());
    insertTopLevelItem(position, item);
    return position;
}

// Columns beyond the given texts keep what they show. A changed text may no longer fit the order,
// so the sort state is cleared.
void CSortListCtrl::SetRowTexts(int row, const QStringList& texts) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    for (int column = 0; column < texts.size(); ++column)
        item->setText(column, texts[column]);
    TakeRowKey(int(texts.size()));
    ResetSort();
}

void CSortListCtrl::DeleteAllRows() {
    if (topLevelItemCount() > 0)
        clear();
}

// The rows stay: columns set again show their texts.
void CSortListCtrl::DeleteAllColumns() {
    setColumnCount(0);
}

QString CSortListCtrl::RowText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

// Reads the leading number and ignores what follows: "0012 x" gives 12, and a text without digits
// gives 0. Values too large for an int stop at its limits.
int CSortListCtrl::ReadNumber(const QString& text) {
    const std::string bytes = text.toStdString();
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would spoil a good
    // value.
    errno = 0;
    const long value = std::strtol(bytes.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return value < 0 ? INT_MIN : INT_MAX;
    return int(value);
}

int CSortListCtrl::FindRowByNumber(int number) const {
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (ReadNumber(topLevelItem(row)->text(0)) == number)
            return row;
    return -1;
}

void CSortListCtrl::DeleteRowByNumber(int number) {
    const int row = FindRowByNumber(number);
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    if (row >= 0)
        delete takeTopLevelItem(row);
}

int CSortListCtrl::IsRowSelected(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->isSelected() ? 1 : 0;
}

int CSortListCtrl::GetNumberIfSelected(int row) const {
    return IsRowSelected(row) ? GetRowNumber(row) : -1;
}

// A row that does not exist has an empty text and so gives 0, not -1; GetNumberIfSelected gives -1
// for it.
int CSortListCtrl::GetRowNumber(int row) const {
    return ReadNumber(RowText(row, 0));
}

int CSortListCtrl::GetCellNumber(int row, int column) const {
    return ReadNumber(RowText(row, column));
}

// Returns -1 with nothing selected and -2 with several rows selected, so a caller has to test for
// both before using the number.
int CSortListCtrl::GetSelectedNumber() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return -1;
    if (selected.size() > 1)
        return -2;
    const QTreeWidgetItem* item = currentItem();
    // The current row can be one that is not selected, for example after a Ctrl+click took it out
    // of the selection.
    if (!item || !item->isSelected())
        item = selected.first();
    return ReadNumber(item->text(0));
}

// Adds the row to the selection; rows already selected stay so.
void CSortListCtrl::SelectRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    selectionModel()->setCurrentIndex(indexFromItem(item),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CSortListCtrl::DeselectRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    const QModelIndex index = indexFromItem(item);
    selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // The current row would otherwise stay on the row just deselected. NoUpdate leaves the rest of
    // the selection alone.
    if (selectionModel()->currentIndex().row() == index.row())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void CSortListCtrl::DeselectAll() {
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (topLevelItem(row)->isSelected())
            DeselectRow(row);
}

// Copies the active highlight colours to the inactive group, so selected rows look the same while
// another window is active.
void CSortListCtrl::ShowSelectionAlways() {
    QPalette p = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);
}

// Clicks on one column go ascending, descending, ascending; a click on another column, or the
// first after a reset, starts ascending.
void CSortListCtrl::OnHeaderClicked(int column) {
    if (m_sortColumn == column && m_sortDescending == 0) {
        m_sortDescending = 1;
    } else {
        m_sortColumn = column;
        m_sortDescending = 0;
    }
    Sort();
}

void CSortListCtrl::SortByColumn(int column) {
    m_sortColumn = column;
    m_sortDescending = 0;
    Sort();
}

void CSortListCtrl::Sort() {
    const int count = topLevelItemCount();
    // Listeners hear of the sort even when there is nothing to reorder.
    if (m_sortColumn < 0 || count == 0) {
        emit sorted(m_sortColumn, m_sortDescending != 0);
        return;
    }
    // Taking the rows out loses the selection and the current row. The items themselves survive,
    // so their pointers are enough to restore both.
    QTreeWidgetItem* current = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();

    // The texts are converted once, then the rows are ordered and put back in one go.
    std::vector<std::string> keys(count);
    for (int row = 0; row < count; ++row)
        keys[row] = dialmap::FromUnicode(topLevelItem(row)->text(m_sortColumn));
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    const dialmap::Language language = dialmap::InterfaceLanguage();
    const int codePage = dialmap::InterfaceCodePage();
    const bool descending = m_sortDescending != 0;
    // The direction goes into the comparison instead of turning the result round, so rows that
    // compare equal keep their order in a descending sort too.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return dialmap::CompareListTexts(keys[a], keys[b], descending, language, codePage) < 0;
    });

    // Holds back the widget's own signals, such as selection changes, while the list is half
    // rebuilt. The earlier state is restored afterwards, in case the caller had blocked them
    // already.
    const bool wasBlocked = blockSignals(true);
    setUpdatesEnabled(false);
    // The items belong to this list until addTopLevelItems gives them back to the tree. An order
    // of 2, 0, 1 puts the old third row on top.
    QList<QTreeWidgetItem*> taken = invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> ordered;
    ordered.reserve(count);
    for (int index : order)
        ordered.append(taken[index]);
    addTopLevelItems(ordered);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    if (current)
        selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
    setUpdatesEnabled(true);
    blockSignals(wasBlocked);
    // Sent after the signals are restored, so receivers find the new order and the selection in
    // place.
    emit sorted(m_sortColumn, descending);
}

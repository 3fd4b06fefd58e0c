/*
 * Holds the imported rows for a table view, each with a state that carries its position in the
 * file, its match and its chosen action. m_rows and m_states run in parallel: SetRows() gives them
 * the same length and sort() reorders both alike, so one index means the same row in each. Field
 * columns are read from the row itself, while reasons, matches and actions get their words from
 * functions set from outside. ImportChoiceDelegate edits the action column through a combo box and
 * writes with setData(), which takes only what AllowedChoices() offers.
 */
#include "gui/views/import/ImportRowModel.h"

#include "core/platform/CodePage.h"
#include "core/rules/SortCompare.h"

#include <QComboBox>

#include <algorithm>
#include <numeric>

using namespace dialmap;

ImportRowModel::ImportRowModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportRowModel::SetRows(std::vector<ImportRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_states.assign(m_rows.size(), RowState{});
    // Recorded before any sorting, as RowsInFileOrder() needs it to find the way back.
    for (size_t r = 0; r < m_states.size(); ++r)
        m_states[r].filePosition = r;
    endResetModel();
}

void ImportRowModel::SetStates(std::vector<RowState> states) {
    // Another length would break the pairing of rows and states, so such a vector is ignored. The
    // states must come in the present row order and with their file positions, since they replace
    // the old ones whole.
    if (states.size() != m_rows.size())
        return;
    m_states = std::move(states);
    if (!m_rows.empty())
        emit dataChanged(index(0, ReasonColumn), index(rowCount() - 1, ActionColumn));
}

// Takes the choice as given. The check against AllowedChoices() is made in setData(), so a direct
// caller has to pass one that fits the row.
void ImportRowModel::SetChoice(int row, RowChoice choice) {
    if (row < 0 || size_t(row) >= m_states.size())
        return;
    m_states[size_t(row)].choice = choice;
    emit dataChanged(index(row, ActionColumn), index(row, ActionColumn));
}

std::vector<ImportRow> ImportRowModel::RowsInFileOrder() const {
    std::vector<ImportRow> rows(m_rows.size());
    // Undoes the sorting: if the shown rows 0, 1, 2 have the file positions 2, 0, 1, the result is
    // shown row 1, then 2, then 0. This needs each position from 0 to the count less one exactly
    // once, which SetRows() sets up and sort() keeps.
    for (size_t r = 0; r < m_rows.size(); ++r)
        rows[m_states[r].filePosition] = m_rows[r];
    return rows;
}

// Replaces the row but not its state: match and choice stay as they were until SetStates() or
// SetChoice() brings new ones.
void ImportRowModel::SetRow(int row, ImportRow value) {
    if (row < 0 || size_t(row) >= m_rows.size())
        return;
    m_rows[size_t(row)] = std::move(value);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void ImportRowModel::SetTitles(const QStringList& titles) {
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int ImportRowModel::rowCount(const QModelIndex& parent) const {
    // The rows of a table have no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ImportRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const std::string& ImportRowModel::Field(const ImportRow& row, int column) {
    switch (column) {
    case MarkColumn:
        return row.mark;
    case NameColumn:
        return row.name;
    case FaxColumn:
        return row.faxNumber;
    case TagColumn:
        return row.tag;
    case SpeedColumn:
        return row.speed;
    case ModeColumn:
        return row.mode;
    case EncKeyColumn:
        return row.encKey;
    case EncBoxColumn:
        return row.encBox;
    case SubAddressColumn:
        return row.subAddress;
    case OriginColumn:
        return row.origin;
    // Takes the one field column not named above, but would also take a column that is no field;
    // CellText() and sort() therefore compare with FieldColumnCount first. The reference returned
    // points into the row and lasts no longer than it.
    default:
        return row.subPassword;
    }
}

QString ImportRowModel::CellText(int row, int column) const {
    if (row < 0 || size_t(row) >= m_rows.size())
        return {};
    const ImportRow& value = m_rows[size_t(row)];
    if (column < FieldColumnCount)
        return ToUnicode(Field(value, column));
    if (column == ReasonColumn)
        return value.mark.empty() || !m_reasons ? QString() : m_reasons(value);
    return m_stateTexts ? m_stateTexts(m_states[size_t(row)], column) : QString();
}

QVariant ImportRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return CellText(index.row(), index.column());
    // The number of the choice rather than its words: setEditorData() looks it up among the item
    // data of the combo box.
    if (role == Qt::EditRole && index.column() == ActionColumn)
        return int(m_states[size_t(index.row())].choice);
    if (role == Qt::TextAlignmentRole && index.column() == MarkColumn)
        return int(Qt::AlignCenter);
    // The match column has a tip of its own even on a marked row. The other columns, and this one
    // while no such function is set, go on to the reasons below.
    if (role == Qt::ToolTipRole && index.column() == MatchColumn && m_matchTips)
        return m_matchTips(m_states[size_t(index.row())]);
    if (role == Qt::ToolTipRole && m_reasons) {
        const ImportRow& row = m_rows[size_t(index.row())];
        if (!row.mark.empty())
            return m_reasons(row);
    }
    return {};
}

std::vector<RowChoice> ImportRowModel::AllowedChoices(int row) const {
    std::vector<RowChoice> choices;
    if (row < 0 || size_t(row) >= m_rows.size())
        return choices;
    // This order is also the order of the entries in the combo box.
    for (const RowChoice choice : {RowChoice::Add, RowChoice::Update, RowChoice::Skip})
        if (ChoiceAllowed(m_rows[size_t(row)], m_states[size_t(row)].match, choice))
            choices.push_back(choice);
    return choices;
}

QString ImportRowModel::ChoiceText(int row, RowChoice choice) const {
    if (row < 0 || size_t(row) >= m_states.size() || !m_stateTexts)
        return {};
    // Works on a copy, so asking how a choice would read does not change the row.
    RowState state = m_states[size_t(row)];
    state.choice = choice;
    return m_stateTexts(state, ActionColumn);
}

Qt::ItemFlags ImportRowModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // With a single allowed choice there is nothing to pick, so the cell opens no editor.
    if (index.isValid() && index.column() == ActionColumn && AllowedChoices(index.row()).size() > 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ImportRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != ActionColumn || role != Qt::EditRole)
        return false;
    const auto choice = RowChoice(value.toInt());
    const std::vector<RowChoice> allowed = AllowedChoices(index.row());
    // The value arrives as a plain number, so it may be a choice that this row does not allow, or
    // none at all.
    if (std::find(allowed.begin(), allowed.end(), choice) == allowed.end())
        return false;
    // Picking the present choice again counts as a success but sends no dataChanged.
    if (m_states[size_t(index.row())].choice != choice)
        SetChoice(index.row(), choice);
    return true;
}

QVariant ImportRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section < m_titles.size() ? m_titles[section] : QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ImportRowModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount || m_rows.size() < 2)
        return;
    // Has to come before any row moves: views save their selection as persistent indexes on this
    // signal, and those are remapped at the end.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const bool descending = order == Qt::DescendingOrder;
    const Language language = InterfaceLanguage();
    const int codePage = InterfaceCodePage();
    std::vector<int> sorted(m_rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    // The reason, match and action columns sort by what they show.
    std::vector<std::string> shown;
    if (column >= FieldColumnCount) {
        // The texts are built once per row here, not anew in each comparison.
        shown.reserve(m_rows.size());
        for (size_t r = 0; r < m_rows.size(); ++r)
            shown.push_back(FromUnicode(CellText(int(r), column)));
    }
    // The stated return type matters: without it the lambda would return a copy of the string for
    // every comparison.
    const auto text = [&](int r) -> const std::string& {
        return column >= FieldColumnCount ? shown[size_t(r)] : Field(m_rows[size_t(r)], column);
    };
    // The sort is stable, so rows with equal texts keep their present order: sorting by name and
    // then by tag leaves the names in order within each tag. The direction goes to the comparison,
    // which keeps that true for descending order too.
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return CompareListTexts(text(a), text(b), descending, language, codePage) < 0;
    });
    std::vector<ImportRow> rows;
    std::vector<RowState> states;
    rows.reserve(m_rows.size());
    states.reserve(m_rows.size());
    // The reverse of sorted, which holds the old row for each new place. With sorted = {2, 0, 1},
    // old row 2 comes first and newRow becomes {1, 2, 0}. The rows are moved only now, because the
    // comparison above reads them in place.
    std::vector<int> newRow(m_rows.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        rows.push_back(std::move(m_rows[size_t(sorted[i])]));
        states.push_back(std::move(m_states[size_t(sorted[i])]));
        newRow[size_t(sorted[i])] = int(i);
    }
    m_rows = std::move(rows);
    m_states = std::move(states);
    // Selections and the current row follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(newRow[size_t(i.row())], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

ImportChoiceDelegate::ImportChoiceDelegate(ImportRowModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

QWidget* ImportChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("choiceEditor"));
    combo->setAccessibleName(
        m_model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
    // Accepts focus by Tab and by click, but not by the mouse wheel.
    combo->setFocusPolicy(Qt::StrongFocus);
    // The choice is stored as item data because its place in the box varies: with only Add and
    // Skip allowed, Skip stands at 1. setModelData() reads the data and not the place.
    for (const RowChoice choice : m_model->AllowedChoices(index.row()))
        combo->addItem(m_model->ChoiceText(index.row(), choice), int(choice));
    // Written as soon as it is picked, not only when the editor closes.
    auto* self = const_cast<ImportChoiceDelegate*>(this);
    // activated comes only from the user, so the index set in setEditorData() writes nothing back.
    // commitData makes the view call setModelData(); emitting it needs a non-const object, hence
    // the cast.
    connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
    return combo;
}

void ImportChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const int found = combo->findData(index.data(Qt::EditRole));
    // A choice that the row no longer allows is not in the box, which then stays on its first
    // entry.
    if (found >= 0)
        combo->setCurrentIndex(found);
}

void ImportChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentData(), Qt::EditRole);
}

void ImportChoiceDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const {
    // As wide as its longest choice, even where the column is narrower.
    QRect rect = option.rect;
    rect.setWidth(std::max(rect.width(), editor->sizeHint().width()));
    // A box taller than its row reaches over the next one instead of being cut off.
    rect.setHeight(std::max(rect.height(), editor->sizeHint().height()));
    editor->setGeometry(rect);
}

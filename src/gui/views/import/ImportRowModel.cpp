#include "gui/views/import/ImportRowModel.h"

#include "core/platform/CodePage.h"
#include "core/rules/SortCompare.h"

#include <algorithm>
#include <numeric>

using namespace dialmap;

ImportRowModel::ImportRowModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportRowModel::SetRows(std::vector<ImportRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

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
    default:
        return row.subPassword;
    }
}

QVariant ImportRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return ToUnicode(Field(m_rows[size_t(index.row())], index.column()));
    if (role == Qt::TextAlignmentRole && index.column() == MarkColumn)
        return int(Qt::AlignCenter);
    if (role == Qt::ToolTipRole && m_reasons) {
        const ImportRow& row = m_rows[size_t(index.row())];
        if (!row.mark.empty())
            return m_reasons(row);
    }
    return {};
}

QVariant ImportRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section < m_titles.size() ? m_titles[section] : QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ImportRowModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const bool descending = order == Qt::DescendingOrder;
    const Language language = InterfaceLanguage();
    const int codePage = InterfaceCodePage();
    std::vector<int> sorted(m_rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return CompareListTexts(Field(m_rows[size_t(a)], column), Field(m_rows[size_t(b)], column),
                                descending, language, codePage) < 0;
    });
    std::vector<ImportRow> rows;
    rows.reserve(m_rows.size());
    std::vector<int> newRow(m_rows.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        rows.push_back(std::move(m_rows[size_t(sorted[i])]));
        newRow[size_t(sorted[i])] = int(i);
    }
    m_rows = std::move(rows);
    // Selections and the current row follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(newRow[size_t(i.row())], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

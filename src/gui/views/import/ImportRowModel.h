#pragma once

#include "core/format/ImportRow.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

#include <string>
#include <vector>

// The rows of the import confirmation list, one imported address per row, in eleven columns:
// mark, name, fax number, tag, speed, mode, key, box, subaddress, password and where the row
// came from (a vCard's fax type, a directory entry). A sort reorders the rows
// themselves, so the order on screen is the order an overwrite writes them in.
class ImportRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        MarkColumn,
        NameColumn,
        FaxColumn,
        TagColumn,
        SpeedColumn,
        ModeColumn,
        EncKeyColumn,
        EncBoxColumn,
        SubAddressColumn,
        SubPasswordColumn,
        OriginColumn,
        ColumnCount
    };

    explicit ImportRowModel(QObject* parent = nullptr);

    void SetRows(std::vector<dialmap::ImportRow> rows);
    const std::vector<dialmap::ImportRow>& Rows() const { return m_rows; }
    void SetRow(int row, dialmap::ImportRow value);
    void SetTitles(const QStringList& titles);
    // What the tool tip of a marked row says: why it is marked.
    void SetReasons(std::function<QString(const dialmap::ImportRow&)> reasons) {
        m_reasons = std::move(reasons);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Stable: rows with equal texts keep their order; empty texts go last in both directions.
    void sort(int column, Qt::SortOrder order) override;

    // The text of one column of a row (interface code-page bytes).
    static const std::string& Field(const dialmap::ImportRow& row, int column);

private:
    std::vector<dialmap::ImportRow> m_rows;
    QStringList m_titles;
    std::function<QString(const dialmap::ImportRow&)> m_reasons;
};

#pragma once

#include "core/format/ImportMatch.h"
#include "core/format/ImportRow.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

#include <string>
#include <vector>

// The rows of the import confirmation list, one imported address per row, in eleven columns:
// mark, name, fax number, tag, speed, mode, key, box, subaddress, password and where the row
// came from (a vCard's fax type, a directory entry); then why a marked row is marked, what the
// row matches in the book and what an add does with it. A sort reorders the rows themselves, so
// the order on screen is the order an overwrite writes them in.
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
        ReasonColumn,
        MatchColumn,
        ActionColumn,
        ColumnCount
    };
    // The columns of the row's own fields.
    static constexpr int FieldColumnCount = ReasonColumn;

    // What the book makes of a row: its match and the choice for an add.
    struct RowState {
        dialmap::RowMatch match;
        dialmap::RowChoice choice = dialmap::RowChoice::Add;
        size_t filePosition = 0; // the row's place in the file
    };

    explicit ImportRowModel(QObject* parent = nullptr);

    void SetRows(std::vector<dialmap::ImportRow> rows);
    const std::vector<dialmap::ImportRow>& Rows() const { return m_rows; }
    void SetRow(int row, dialmap::ImportRow value);
    // One state per row, in the rows' order (the file's until the first sort).
    void SetStates(std::vector<RowState> states);
    const std::vector<RowState>& States() const { return m_states; }
    void SetChoice(int row, dialmap::RowChoice choice);
    // The rows in the order of the file, and the position each has now.
    std::vector<dialmap::ImportRow> RowsInFileOrder() const;
    void SetTitles(const QStringList& titles);
    // What the tool tip of a marked row says: why it is marked.
    void SetReasons(std::function<QString(const dialmap::ImportRow&)> reasons) {
        m_reasons = std::move(reasons);
    }
    // The texts of the match and action columns.
    void SetStateTexts(std::function<QString(const RowState&, int column)> texts) {
        m_stateTexts = std::move(texts);
    }
    // The tool tip of the match column: what the matched entries hold.
    void SetMatchTips(std::function<QString(const RowState&)> tips) {
        m_matchTips = std::move(tips);
    }

    // The choices ROW can take, in the order Add, Update, Skip.
    std::vector<dialmap::RowChoice> AllowedChoices(int row) const;
    // The text a choice shows in the action column of ROW ("Update 0007").
    QString ChoiceText(int row, dialmap::RowChoice choice) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The action cell of a row with more than one allowed choice is editable: its edit value is
    // the choice (an int), and a choice the row cannot take is refused.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Stable: rows with equal texts keep their order; empty texts go last in both directions.
    void sort(int column, Qt::SortOrder order) override;

    // The text of one field column of a row (interface code-page bytes).
    static const std::string& Field(const dialmap::ImportRow& row, int column);
    // What a cell shows, any column.
    QString CellText(int row, int column) const;

private:
    std::vector<dialmap::ImportRow> m_rows;
    QStringList m_titles;
    std::vector<RowState> m_states;
    std::function<QString(const dialmap::ImportRow&)> m_reasons;
    std::function<QString(const RowState&, int)> m_stateTexts;
    std::function<QString(const RowState&)> m_matchTips;
};

// The cell editor of the action column: a combo box of the choices the row allows. A choice
// picked is written at once, so the list and the box below it stay in step.
class ImportChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ImportChoiceDelegate(ImportRowModel* model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    ImportRowModel* m_model;
};

#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <cstdint>

// The report-style list of every list in the editor. Column 0 of a row holds the number of the
// entry the row stands for. A click on a column header sorts by that column (ascending, then
// descending on the next click); rows compare their texts with the interface's list order, empty
// cells last.
class CSortListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        int widthUnits; // units of 10 pixels
    };

    explicit CSortListCtrl(QWidget* parent = nullptr);

    // Replaces every column. The last shown column takes the rest of the control's width, but
    // never less than its own width, and keeps doing so as the control is resized (collapsed
    // columns, width 0, stay collapsed).
    void SetColumns(const QList<Column>& columns);
    // The width a control needs to show COLUMNS side by side without scrolling: the columns as
    // SetColumns makes them, the frame and the vertical scroll bar.
    int WidthForColumns(const QList<Column>& columns) const;
    // Widens every shown column that is narrower than its texts (collapsed columns stay
    // collapsed); the last shown column then fills the rest again.
    void GrowColumnsToContents();
    // Inserts a row at a position (clamped to the end) and forgets the sort.
    void AddRow(int row, const QStringList& texts);
    // Inserts a row with the icon chosen by its key ("G" or other); the sort is kept as it was.
    // Answers the row's position.
    int AddRowWithIcon(int row, const QString& key, const QStringList& texts);
    // Sets columns 0 onwards of an existing row and forgets the sort.
    void SetRowTexts(int row, const QStringList& texts);
    void DeleteAllRows();
    // Removes the columns only; the rows and their texts stay.
    void DeleteAllColumns();

    int RowCount() const { return topLevelItemCount(); }
    QString RowText(int row, int column) const;

    // The first row whose column 0 reads as the number, or -1.
    int FindRowByNumber(int number) const;
    void DeleteRowByNumber(int number);

    int IsRowSelected(int row) const;
    int GetNumberIfSelected(int row) const; // -1 when the row is not selected
    int GetRowNumber(int row) const;
    int GetCellNumber(int row, int column) const;
    // -1 when no row is selected, -2 when several are, else the number of the selected row.
    int GetSelectedNumber() const;
    void SelectRow(int row);   // selected and focused
    void DeselectRow(int row); // neither selected nor focused
    void DeselectAll();
    // Keeps the selection as visible as with the focus when the list loses it.
    void ShowSelectionAlways();

    void SortByColumn(int column);

    int sortColumn() const { return m_sortColumn; }
    int sortDescending() const { return m_sortDescending; }
    uint32_t rowKey() const { return m_rowKey; }

    // A cell's text read as a decimal integer, as the entry numbers are read.
    static int ReadNumber(const QString& text);

signals:
    // After the rows were sorted by a header click or SortByColumn.
    void sorted(int column, bool descending);
    // Enter in the list, while something is connected here (the lists that open their entry as
    // a double click does); otherwise the key goes on, to a dialog's default button say.
    void enterPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The width SetColumns gives a column: its units, but at least its title.
    int OwnWidth(const Column& column) const;
    // The last shown column fills the width the others leave.
    void FillLastShownColumn();
    void OnSectionResized(int column, int oldSize, int newSize);
    void OnHeaderClicked(int column);
    void Sort();
    uint32_t TakeRowKey(int texts);
    void ResetSort();

    int m_sortColumn = -1;
    int m_sortDescending = 0;
    uint32_t m_rowKey = 0;
    int m_fillColumn = -1;  // the last shown column, -1 when none
    int m_fillMinimum = 0;  // its own width (or the one it was given since)
    bool m_filling = false; // FillLastShownColumn is resizing
};

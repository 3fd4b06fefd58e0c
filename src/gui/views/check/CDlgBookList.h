#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Ui {
class CDlgBookList;
}
class EntrySelector;

// A list of address-book entries with what is said about each: the check report and the
// where-used list. A double-click (or Enter) on a row shows the tree entry of the row's list
// through the navigation, selects the row's entry in that list and closes the dialog.
class CDlgBookList : public QDialog {
    Q_OBJECT
public:
    struct Row {
        QString entry;
        QString text;
        int treeEntry = 0;
        // The entry's index in its list (the row the list view selects); -1: none.
        int entryIndex = -1;
    };

    // The check report and the where-used list share one help page.
    static constexpr int kDialogId = 2002;

    CDlgBookList(const QString& title, const QString& summary, const QStringList& columns,
                 const std::vector<Row>& rows, EntrySelector* navigation,
                 QWidget* parent = nullptr);
    ~CDlgBookList() override;

    int rowCount() const;
    // Shows the list of row I (as a double-click does).
    void OpenRow(int i);

private:
    std::unique_ptr<Ui::CDlgBookList> m_ui;
    std::vector<Row> m_rows;
    EntrySelector* m_navigation;
};

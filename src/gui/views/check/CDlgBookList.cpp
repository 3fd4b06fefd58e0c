#include "gui/views/check/CDlgBookList.h"

#include "core/strings/PhraseBreaks.h"
#include "gui/shell/ViewServices.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgBookList.h"

#include <QHeaderView>
#include <QPushButton>

CDlgBookList::CDlgBookList(const QString& title, const QString& summary, const QStringList& columns,
                           const std::vector<Row>& rows, EntrySelector* navigation, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgBookList>()), m_rows(rows),
      m_navigation(navigation) {
    m_ui->setupUi(this);
    InstallHelpTopic(this, kDialogId);
    setWindowTitle(title);
    m_ui->bookList->setAccessibleName(title);
    m_ui->summaryLabel->setText(dialmap::KeepPhrasesTogether(summary));
    m_ui->bookList->setHeaderLabels(columns);
    for (const Row& row : m_rows)
        new QTreeWidgetItem(m_ui->bookList, QStringList{row.entry, row.text});
    // The contents' width and a little room: the focus frame of the current row takes some.
    m_ui->bookList->resizeColumnToContents(0);
    m_ui->bookList->setColumnWidth(0, m_ui->bookList->columnWidth(0) +
                                          2 * m_ui->bookList->fontMetrics().averageCharWidth());
    m_ui->bookList->header()->setStretchLastSection(true);
    m_ui->hintLabel->setVisible(!m_rows.empty() && m_navigation);
    if (!m_rows.empty())
        m_ui->bookList->setCurrentItem(m_ui->bookList->topLevelItem(0));
    connect(m_ui->bookList, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { OpenRow(m_ui->bookList->indexOfTopLevelItem(item)); });
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(qMax(width(), 640), height());
}

CDlgBookList::~CDlgBookList() = default;

int CDlgBookList::rowCount() const {
    return m_ui->bookList->topLevelItemCount();
}

void CDlgBookList::OpenRow(int i) {
    // An index out of range or a missing navigation leaves the dialog open.
    if (i < 0 || size_t(i) >= m_rows.size() || !m_navigation)
        return;
    const Row& row = m_rows[size_t(i)];
    // The dialog closes before the navigation moves; row stays valid because m_rows lives as long
    // as the dialog object.
    accept();
    if (row.entryIndex < 0)
        m_navigation->SelectEntry(row.treeEntry);
    else
        m_navigation->SelectRecord(row.treeEntry, row.entryIndex);
}

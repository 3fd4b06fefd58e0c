/*
 * Offers the dial types that the feature switches allow and reports the picked one as a table row.
 * The list widget is filled in the order of m_rows, so a list line doubles as an index into
 * m_rows; sorting or filtering the widget alone would break that mapping.
 */
#include "gui/views/dial/CDlgNewDial.h"

#include "core/book/EntryChecks.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgNewDial.h"

#include <QPushButton>

using namespace dialmap;

CDlgNewDial::CDlgNewDial(std::span<const int32_t> featureSwitches, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgNewDial>()),
      m_rows(OfferedDialTypes(featureSwitches)) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("newDialDialog"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgNewDial::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->dialTypeList, &QListWidget::itemDoubleClicked, this, &CDlgNewDial::accept);
    for (const int row : m_rows)
        m_ui->dialTypeList->addItem(ToUnicode(TableRow(TableId::q_1tchfunc, row)).trimmed());
    // A device that offers no type leaves nothing to choose.
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!m_rows.empty());
    if (!m_rows.empty())
        m_ui->dialTypeList->setCurrentRow(0);
    m_ui->dialTypeList->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgNewDial::~CDlgNewDial() = default;

void CDlgNewDial::accept() {
    const int line = m_ui->dialTypeList->currentRow();
    if (line < 0 || size_t(line) >= m_rows.size())
        return;
    m_type = m_rows[size_t(line)];
    QDialog::accept();
}

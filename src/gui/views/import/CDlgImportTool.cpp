/*
 * Offers the import sources in a list and turns the chosen row into an ImportKind. The constructor
 * must add the entries in the numeric order of that enum, because accept() casts the row number
 * straight to it.
 */
#include "gui/views/import/CDlgImportTool.h"

#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgImportTool.h"

using namespace dialmap;

CDlgImportTool::CDlgImportTool(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgImportTool>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("importToolDialog"));
    for (const StrId text : {StrId::stCSV, StrId::stFDT, StrId::stKVB})
        m_ui->kindList->addItem(ToUnicode(Str(text)));
    m_ui->kindList->addItem(tr("vCard File"));
    m_ui->kindList->addItem(tr("Company Directory (LDAP)"));
    m_ui->kindList->setCurrentRow(0);
    m_ui->kindList->setFocus();
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgImportTool::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->kindList, &QListWidget::itemDoubleClicked, this, &CDlgImportTool::accept);
    InstallHelpTopic(this, kDialogId);
}

CDlgImportTool::~CDlgImportTool() = default;

void CDlgImportTool::accept() {
    const int row = m_ui->kindList->currentRow();
    // Row 3 becomes VCard; a row outside the enum, such as -1 when no row is current, becomes 0,
    // the CSV kind.
    m_kind = ImportKind(row >= 0 && row <= int(ImportKind::Directory) ? row : 0);
    QDialog::accept();
}

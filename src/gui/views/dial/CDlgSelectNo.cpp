/*
 * Lets the user pick a free number and turns it into an index. The constructor offers the numbers
 * left over by m_registered, each stored as item data beside its text; accept reads that data back
 * and checks it against the same m_registered.
 */
#include "gui/views/dial/CDlgSelectNo.h"

#include "gui/views/common/EntryDialogSupport.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgSelectNo.h"

using namespace dialmap;

CDlgSelectNo::CDlgSelectNo(EntryTwin kind, std::vector<int32_t> registered,
                           MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgSelectNo>()), m_kind(kind),
      m_registered(std::move(registered)), m_messages(messages) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("selectNoDialog"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgSelectNo::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reads the member because the registered parameter has already been moved from.
    for (const int number : FreeNumbers(m_registered, FirstNumberOf(kind)))
        m_ui->dialNoCombo->addItem(QString::number(number), number);
    m_ui->dialNoCombo->setCurrentIndex(m_ui->dialNoCombo->count() > 0 ? 0 : -1);
    m_ui->dialNoCombo->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgSelectNo::~CDlgSelectNo() = default;

void CDlgSelectNo::accept() {
    // An empty combo gives an invalid QVariant, which becomes nullopt so that CheckSelectNo
    // decides on the answer. The index reaches m_index only when the check passes.
    const QVariant data = m_ui->dialNoCombo->currentData();
    const std::optional<int> chosen =
        data.isValid() ? std::optional<int>(data.toInt()) : std::nullopt;
    int index = -1;
    const EntryCheck check = CheckSelectNo(chosen, m_registered, FirstNumberOf(m_kind), &index);
    if (!check.ok()) {
        ShowEntryMessage(m_messages, *check.message);
        m_ui->dialNoCombo->setFocus();
        return;
    }
    m_index = index;
    QDialog::accept();
}

/*
 * Edits a single encryption key in a modal form. The constructor puts the current key into a
 * masked field limited to hexadecimal digits, accept() lets the dialog close only once the key is
 * complete, and the caller then takes the result from key().
 */
#include "gui/views/common/CDlgEncKeyReg.h"

#include "core/book/EncKeyTable.h"
#include "core/messages/MessageCatalogue.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/LineEditFilter.h"

#include "ui_CDlgEncKeyReg.h"

#include <QPushButton>

namespace {

// The hexadecimal filter with lower-case letters taken as their capitals.
class UpperHexFilter : public CLineEditFilter {
public:
    UpperHexFilter(int digits, QObject* parent)
        : CLineEditFilter(dialmap::InputKind::Hexadecimal, FieldLength::Characters(digits),
                          parent) {}
    // Rewrites the input in place before the base filter judges it, so "a1f" arrives in the field
    // as "A1F" instead of being refused or kept in small letters.
    State validate(QString& input, int& pos) const override {
        input = input.toUpper();
        return CLineEditFilter::validate(input, pos);
    }
};

} // namespace

CDlgEncKeyReg::CDlgEncKeyReg(const QString& numberText, const std::string& key, int digits,
                             dialmap::MessagePresenter* messages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgEncKeyReg>()), m_digits(digits),
      m_messages(messages) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("encKeyRegDialog"));
    m_ui->numberText->setText(numberText);
    m_ui->keyEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                       Qt::ImhSensitiveData | Qt::ImhPreferUppercase);
    // Set before the text below, so a stored key longer than the field is cut to fit.
    m_ui->keyEdit->setMaxLength(digits);
    m_ui->keyEdit->setValidator(new UpperHexFilter(digits, m_ui->keyEdit));
    m_ui->keyEdit->setText(QString::fromLatin1(key.data(), qsizetype(key.size())));
    m_ui->keyEdit->selectAll();
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    m_ui->buttonBox->button(QDialogButtonBox::Cancel)
        ->setObjectName(QStringLiteral("cancelButton"));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgEncKeyReg::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallHelpTopic(this, kDialogId);
}

// The field is blanked here, so key() has to be read while the dialog still exists, as
// CDlgEncKeySel::OnEdit() does.
CDlgEncKeyReg::~CDlgEncKeyReg() {
    m_ui->keyEdit->clear();
}

std::string CDlgEncKeyReg::key() const {
    return m_ui->keyEdit->text().toUpper().toStdString();
}

// A refused key returns before the base call, which keeps exec() running; the selected text lets
// the next keystroke replace the whole key.
void CDlgEncKeyReg::accept() {
    if (!dialmap::IsCompleteKey(key(), m_digits)) {
        dialmap::ShowMessage(m_messages, dialmap::MessageCode::DataInvalid);
        m_ui->keyEdit->setFocus();
        m_ui->keyEdit->selectAll();
        return;
    }
    QDialog::accept();
}

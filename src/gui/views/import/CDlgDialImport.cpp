/*
 * Lets the operator pick the CSV column that fills each address field. The constructor reads the
 * file's column labels and preselects a proposed column in each combo box; columnMap() turns the
 * choices back into column numbers. OK hands that map to the confirmation dialog, and this dialog
 * stays open unless the confirmation is accepted or its loading fails.
 */
#include "gui/views/import/CDlgDialImport.h"

#include "core/platform/CodePage.h"
#include "core/strings/PhraseBreaks.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/import/CDlgImportConfirm.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgDialImport.h"

using namespace dialmap;

CDlgDialImport::CDlgDialImport(const QString& path, ImportDialogSession& session, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgDialImport>()), m_path(path),
      m_session(session) {
    m_ui->setupUi(this);
    m_ui->introLabel->setText(KeepPhrasesTogether(m_ui->introLabel->text()));
    setObjectName(QStringLiteral("dialImportDialog"));
    if (session.target == ImportTarget::Abbreviated)
        setWindowTitle(tr("Abbreviated Dial Import"));
    const bool japanese = session.japanese();
    // The tag is a field of the Japanese interface only.
    m_ui->tagLabel->setVisible(japanese);
    m_ui->tagCombo->setVisible(japanese);
    if (japanese && session.search.searchCharMode)
        m_ui->tagLabel->setText(ToUnicode(Str(StrId::TTL_SEARCH_CHARA)) + QStringLiteral("(&T):"));

    std::vector<std::string> labels;
    const ImportText text = LoadImportText(path);
    GetCsvColumnLabels(text, labels, session.rules);
    const CsvColumnMap defaults = ProposeColumnMap(text, session.rules);
    const auto combos = Combos();
    for (size_t f = 0; f < combos.size(); ++f) {
        QComboBox* combo = combos[f];
        combo->addItem(ToUnicode(Str(StrId::stNotSpec)));
        for (const std::string& label : labels)
            combo->addItem(ToUnicode(label));
        const int column = defaults.columns[f];
        // Entry 0 is "not specified", so column n sits at entry n + 1: a proposed column 2 selects
        // entry 3. A negative proposal, or one past the file's labels, falls back to entry 0.
        combo->setCurrentIndex(column >= 0 && size_t(column) < labels.size() ? column + 1 : 0);
    }
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgDialImport::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_ui->nameCombo->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgDialImport::~CDlgDialImport() = default;

// The position in this array is the index into CsvColumnMap::columns, both when the proposal is
// shown and when the choice is read, so a changed order would assign columns to the wrong fields.
std::array<QComboBox*, kCsvFieldCount> CDlgDialImport::Combos() const {
    return {m_ui->nameCombo,  m_ui->faxCombo,        m_ui->tagCombo,
            m_ui->speedCombo, m_ui->modeCombo,       m_ui->keyCombo,
            m_ui->boxCombo,   m_ui->subAddressCombo, m_ui->passwordCombo};
}

CsvColumnMap CDlgDialImport::columnMap() const {
    CsvColumnMap map;
    const auto combos = Combos();
    for (size_t f = 0; f < combos.size(); ++f)
        map.columns[f] = combos[f]->currentIndex() - 1;
    // A hidden tag row maps nothing.
    if (!m_session.japanese())
        map[CsvField::Tag] = -1;
    return map;
}

bool CDlgDialImport::asIs() const {
    return m_ui->asIsCheck->isChecked();
}

void CDlgDialImport::accept() {
    CDlgImportConfirm confirm(ImportSource{m_path, ImportKind::Csv, columnMap(), asIs()}, m_session,
                              this);
    if (!confirm.Load()) {
        reject();
        return;
    }
    // The base class is named because a plain accept() would run this override again and open
    // another confirmation.
    if (confirm.exec() == QDialog::Accepted)
        QDialog::accept();
    // Return: the operator may change the map and try again.
}

/*
 * Collects the settings of an LDAP query in a form and runs it, either as a test or as the reading
 * whose rows the caller takes. Both ways build the query from the fields, run it on a worker
 * thread while a local event loop keeps the window drawn, blank the query's password, and then
 * show a failure or go on. A directory chosen from the stored list fills the form except for the
 * password. The dialog is accepted only when at least one row was read, and only then is the
 * directory stored.
 */
#include "gui/views/import/CDlgDirectoryImport.h"

#include "core/document/FileChooser.h"
#include "core/strings/PhraseBreaks.h"
#include "directory/RecentDirectories.h"
#include "gui/widgets/CFileDialogChooser.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/WaitCursor.h"

#include "ui_CDlgDirectoryImport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>

#include <thread>

using namespace dialmap;

namespace {

// Holds the flag true for the length of a scope, so it is cleared on every way out, an exception
// included. The flag must outlive this object.
struct BusyFlag {
    explicit BusyFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = false; }
    bool& m_flag;
};

} // namespace

// RULES and SETTINGS are kept as references and FILES as a bare pointer, so the caller must keep
// them alive as long as the dialog.
CDlgDirectoryImport::CDlgDirectoryImport(const ImportRules& rules, ProfileFile& settings,
                                         QWidget* parent, FileChooser* files)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgDirectoryImport>()), m_rules(rules),
      m_settings(settings), m_files(files) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("directoryImportDialog"));
    // Only the text of the standard OK button changes; its role stays, so it still leads to
    // accept().
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("&Read"));
    m_ui->serverCombo->lineEdit()->setPlaceholderText(tr("ldap://directory.example.com"));
    m_ui->baseEdit->setPlaceholderText(tr("dc=example,dc=com"));
    m_ui->bindEdit->setPlaceholderText(tr("empty: anonymous reading"));
    m_ui->caEdit->setPlaceholderText(tr("empty: the system's certificate authorities"));
    m_ui->filterEdit->setText(kDefaultDirectoryFilter);
    ShowMap(DirectoryMap{});
    for (const RecentDirectory& recent : ReadRecentDirectories(m_settings))
        m_ui->serverCombo->addItem(recent.address);
    // Adding the first item to an empty combo box selects it. The selection is dropped here, and
    // the call below fills the whole form from the first stored directory, not just the address.
    m_ui->serverCombo->setCurrentIndex(-1);
    if (m_ui->serverCombo->count() > 0)
        OnRecentChosen(0);
    m_ui->statusLabel->hide();
    connect(m_ui->serverCombo, &QComboBox::activated, this, &CDlgDirectoryImport::OnRecentChosen);
    connect(m_ui->testButton, &QPushButton::clicked, this, &CDlgDirectoryImport::OnTest);
    connect(m_ui->caButton, &QPushButton::clicked, this, &CDlgDirectoryImport::OnBrowse);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgDirectoryImport::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A directory used before needs only its password.
    if (m_ui->bindEdit->text().isEmpty())
        m_ui->serverCombo->setFocus();
    else
        m_ui->passwordEdit->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgDirectoryImport::~CDlgDirectoryImport() {
    m_ui->passwordEdit->clear();
}

// A directory used before: everything as it was, but the password.
void CDlgDirectoryImport::OnRecentChosen(int index) {
    // The combo box was filled from this same list in the same order, so the item's index finds
    // the stored directory. An index past the list leaves the form untouched.
    const std::vector<RecentDirectory> recent = ReadRecentDirectories(m_settings);
    if (index < 0 || size_t(index) >= recent.size())
        return;
    const RecentDirectory& chosen = recent[size_t(index)];
    const auto address = ParseDirectoryAddress(chosen.address);
    // A stored address that parses is split between the server field and the base field. One that
    // does not is shown as it was stored, with an empty base, so that the operator can correct it.
    m_ui->serverCombo->setEditText(address ? address->ServerUrl() : chosen.address);
    m_ui->baseEdit->setText(address ? address->base : QString());
    m_ui->filterEdit->setText(chosen.filter.isEmpty() ? kDefaultDirectoryFilter : chosen.filter);
    ShowMap(RecentDirectoryMap(chosen));
    m_ui->bindEdit->setText(chosen.bindDn);
    m_ui->caEdit->setText(chosen.caFile);
    m_ui->plainCheck->setChecked(chosen.plain);
    m_ui->passwordEdit->clear();
}

// Lists are joined with the separator that Map() expects when it reads the fields back:
// displayName and cn show as displayName/cn.
void CDlgDirectoryImport::ShowMap(const DirectoryMap& map) {
    m_ui->nameAttributeEdit->setText(map.nameAttributes.join(QLatin1Char('/')));
    m_ui->faxAttributeEdit->setText(map.faxAttribute);
    m_ui->readingAttributeEdit->setText(map.readingAttributes.join(QLatin1Char('/')));
}

std::optional<DirectoryMap> CDlgDirectoryImport::Map() {
    // Read as the tool reads --map name=...,fax=...,reading=...; an empty field keeps the
    // default.
    const struct {
        DirectoryMapField field;
        QLineEdit* edit;
        QString refusal;
    } fields[] = {
        {DirectoryMapField::Name, m_ui->nameAttributeEdit,
         tr("The name attributes are not attribute names separated by /, such as "
            "displayName/cn.")},
        {DirectoryMapField::Fax, m_ui->faxAttributeEdit,
         tr("The fax attribute is not one attribute name, such as "
            "facsimileTelephoneNumber.")},
        {DirectoryMapField::Reading, m_ui->readingAttributeEdit,
         tr("The reading attributes are not attribute names separated by /, such "
            "as displayName;lang-ja;phonetic.")},
    };
    DirectoryMap map;
    for (const auto& [field, edit, refusal] : fields) {
        const QString attributes = edit->text().trimmed();
        // An empty field skips the setter and so keeps the default already in the map. The first
        // refused field ends the loop with its text selected, and the partly filled map is
        // dropped.
        if (attributes.isEmpty() || SetDirectoryMapField(map, field, attributes))
            continue;
        ShowStatus(refusal);
        edit->setFocus();
        edit->selectAll();
        return std::nullopt;
    }
    return map;
}

void CDlgDirectoryImport::OnBrowse() {
    CFileDialogChooser platform;
    platform.SetOwner(this);
    FileChooser* chooser = m_files ? m_files : &platform;
    FileChooser::Request request;
    request.filter = tr("Certificates (*.pem *.crt)") + QStringLiteral("|*.pem;*.crt|");
    const QString current = m_ui->caEdit->text();
    // The chooser starts beside the current file: /etc/ssl/ca.pem opens /etc/ssl. With no file
    // named it starts in the home folder.
    request.folder = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    // A cancelled choice or an empty path keeps the field as it was.
    if (const auto path = chooser->ChooseOpenFile(request); path && !path->isEmpty())
        m_ui->caEdit->setText(*path);
}

void CDlgDirectoryImport::ShowStatus(const QString& text) {
    m_ui->statusLabel->setText(KeepPhrasesTogether(text));
    m_ui->statusLabel->setVisible(!text.isEmpty());
}

std::optional<DirectoryQuery> CDlgDirectoryImport::Query() {
    QString server = m_ui->serverCombo->currentText().trimmed();
    if (!server.contains(QLatin1String("://")))
        server = QStringLiteral("ldap://") + server;
    auto address = ParseDirectoryAddress(server);
    if (!address) {
        ShowStatus(tr("The server is not an address of the form ldap://HOST[:PORT] or "
                      "ldaps://HOST[:PORT]."));
        m_ui->serverCombo->setFocus();
        return std::nullopt;
    }
    // A base typed into the field wins over one in the server's address.
    if (!m_ui->baseEdit->text().trimmed().isEmpty())
        address->base = m_ui->baseEdit->text().trimmed();
    const std::optional<DirectoryMap> map = Map();
    if (!map)
        return std::nullopt;
    DirectoryQuery query;
    query.address = *address;
    query.map = *map;
    const QString filter = m_ui->filterEdit->text().trimmed();
    query.filter = filter.isEmpty() ? kDefaultDirectoryFilter : filter;
    query.caFile = m_ui->caEdit->text().trimmed();
    // The plain choice counts only for an address that is not ldaps; with an ldaps address the
    // check box has no effect.
    query.security = m_ui->plainCheck->isChecked() && !address->ldaps ? DirectorySecurity::Plain
                                                                      : DirectorySecurity::StartTls;
    query.bindDn = m_ui->bindEdit->text().trimmed();
    // Without a bind DN the reading is anonymous, so a password left in the field is not put into
    // the query.
    if (!query.bindDn.isEmpty())
        query.password = m_ui->passwordEdit->text().toUtf8();
    return query;
}

// No failure gives an empty text, which ShowStatus() turns into a hidden line. Otherwise any
// detail follows the sentence in parentheses.
QString CDlgDirectoryImport::FailureText(const DirectoryResult& result) {
    QString text;
    switch (result.failure) {
    case DirectoryFailure::None:
        return {};
    case DirectoryFailure::Unusable:
        text = tr("The directory cannot be asked this way.");
        break;
    case DirectoryFailure::Unreachable:
        text = tr("The server cannot be reached. Check the server name and port.");
        break;
    case DirectoryFailure::StartTlsRefused:
        text = tr("The server does not offer StartTLS. Use an ldaps:// address.");
        break;
    case DirectoryFailure::CertificateUntrusted:
        text = tr("The server's certificate is not trusted. Choose the file of the certificate "
                  "authority that issued it.");
        break;
    case DirectoryFailure::BindRefused:
        text = tr("The bind was refused. Check the bind DN and the password.");
        break;
    case DirectoryFailure::FilterInvalid:
        text = tr("The filter is not a valid LDAP filter.");
        break;
    case DirectoryFailure::NoSuchBase:
        text = tr("The base DN is not in the directory.");
        break;
    case DirectoryFailure::TimeLimit:
        text = tr("The directory did not answer in time.");
        break;
    case DirectoryFailure::Refused:
        text = tr("The directory refused the request.");
        break;
    }
    if (!result.detail.isEmpty())
        text += QStringLiteral(" (") + result.detail + QLatin1Char(')');
    return text;
}

// Moves the focus to the field most likely to need correction. Failures that point to no single
// field leave the focus where it is.
void CDlgDirectoryImport::ShowFailure(const DirectoryResult& result) {
    ShowStatus(FailureText(result));
    switch (result.failure) {
    case DirectoryFailure::Unreachable:
    case DirectoryFailure::StartTlsRefused:
        m_ui->serverCombo->setFocus();
        break;
    case DirectoryFailure::CertificateUntrusted:
        m_ui->caEdit->setFocus();
        break;
    case DirectoryFailure::BindRefused:
        m_ui->passwordEdit->setFocus();
        m_ui->passwordEdit->selectAll();
        break;
    case DirectoryFailure::FilterInvalid:
        m_ui->filterEdit->setFocus();
        break;
    case DirectoryFailure::NoSuchBase:
        m_ui->baseEdit->setFocus();
        break;
    default:
        break;
    }
}

// The worker fills the local result while this call blocks its caller in a nested event loop.
// m_busy is set for that time, so that accept() and reject() do nothing if they are reached from
// the loop.
DirectoryResult CDlgDirectoryImport::Ask(const std::function<DirectoryResult()>& work) {
    const WaitCursor wait;
    const BusyFlag busy(m_busy);
    DirectoryResult result;
    QEventLoop loop;
    std::thread worker([&] {
        result = work();
        // The quit is queued to the thread that owns the loop. If the work ends before exec()
        // starts, the event waits and still ends the loop, whereas a direct quit() would be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The result may be read only after the join, which also keeps the loop and the captured
    // locals alive until the worker is done with them.
    worker.join();
    return result;
}

void CDlgDirectoryImport::reject() {
    // The answer of the directory is waited for: the dialog closes after it.
    if (!m_busy)
        QDialog::reject();
}

void CDlgDirectoryImport::OnTest() {
    std::optional<DirectoryQuery> query = Query();
    if (!query)
        return;
    const DirectoryResult result = Ask([&] { return TestDirectory(*query); });
    // This has to wait until Ask() has returned, because the worker reads the query by reference.
    query->password.fill('\0');
    if (result.failure != DirectoryFailure::None) {
        ShowFailure(result);
        return;
    }
    const QString bound =
        query->bindDn.isEmpty() ? tr("anonymously") : tr("as %1").arg(query->bindDn);
    // A filter without matches still counts as a successful test, since connection and bind
    // worked; only the wording differs.
    ShowStatus(
        result.entries.empty()
            ? tr("The directory answered (bound %1), but the filter matches no entry.").arg(bound)
            : tr("The directory answered (bound %1) and the filter matches entries.").arg(bound));
}

void CDlgDirectoryImport::accept() {
    if (m_busy)
        return;
    std::optional<DirectoryQuery> query = Query();
    if (!query)
        return;
    const DirectoryResult result = Ask([&] { return ReadDirectory(*query); });
    query->password.fill('\0');
    if (result.failure != DirectoryFailure::None) {
        ShowFailure(result);
        return;
    }
    m_rows = DirectoryRows(result, m_rules);
    // The reading counts as cut short when the directory's result was truncated or when turning
    // entries into rows stopped early. Each Read sets the flag afresh.
    m_truncated = result.truncated || m_rows.stoppedAt != 0;
    // With no row to import the dialog stays open at the filter. The text tells apart a filter
    // that matched nothing from entries that were found but lack a fax number.
    if (m_rows.records.empty()) {
        ShowStatus(m_rows.withoutFax.empty() ? tr("The filter matches no entry.")
                                             : tr("None of the %n entries found has a fax number.",
                                                  nullptr, int(m_rows.withoutFax.size())));
        m_ui->filterEdit->setFocus();
        return;
    }
    // Reached only after a reading that gave rows, so failed attempts do not enter the stored
    // list.
    SaveRecentDirectory(m_settings, RecentDirectoryOf(*query));
    // The dialog object lives on after closing, while the caller takes the rows, so the field is
    // emptied now and not just in the destructor.
    m_ui->passwordEdit->clear();
    QDialog::accept();
}

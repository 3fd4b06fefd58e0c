#include "gui/views/import/CDlgImportConfirm.h"

#include "core/format/AddressTextImport.h"
#include "core/format/VCardImport.h"
#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"
#include "core/strings/PhraseBreaks.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/CDlgDialEntry.h"
#include "gui/views/import/CDlgImportAdd.h"
#include "gui/views/import/CDlgImportOverwrite.h"
#include "gui/views/import/ImportRowModel.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgImportConfirm.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <algorithm>
#include <array>

using namespace dialmap;

namespace {

// The wait cursor while a file is read and the list filled.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

std::vector<ImportRow> RowsOf(std::vector<ImportRecord> records) {
    std::vector<ImportRow> rows;
    rows.reserve(records.size());
    for (ImportRecord& record : records)
        rows.push_back(std::move(record.row));
    return rows;
}

} // namespace

QString CDlgImportConfirm::RowReasons(const ImportRow& row, const ImportRules& rules) {
    QStringList reasons;
    for (const RowProblem problem : RowProblems(row, rules)) {
        switch (problem) {
        case RowProblem::NameChars:
            reasons << tr("characters the device cannot store in the name");
            break;
        case RowProblem::NameLong:
            reasons << tr("name longer than %1 bytes: it is cut").arg(rules.nameBytes);
            break;
        case RowProblem::FaxMissing:
            reasons << tr("fax number missing");
            break;
        case RowProblem::FaxChars:
            reasons << tr("characters in the fax number that the device does not dial");
            break;
        case RowProblem::FaxLong:
            reasons << tr("fax number longer than %1 digits").arg(rules.faxDigits);
            break;
        case RowProblem::Tag:
            reasons << tr("the tag is no search character");
            break;
        case RowProblem::Speed:
            reasons << tr("unknown speed");
            break;
        case RowProblem::EncKey:
            reasons << tr("no registered key number for encrypted TX");
            break;
        case RowProblem::EncBox:
            reasons << tr("no four-digit box number for encrypted TX");
            break;
        case RowProblem::SubAddress:
            reasons << tr("subaddress missing, too long or not digits");
            break;
        case RowProblem::SubPassword:
            reasons << tr("subaddress password too long or not digits");
            break;
        }
    }
    // What the file's encoding lost leaves no trace in the row's fields.
    if (reasons.isEmpty())
        reasons << tr("characters that the device cannot store");
    return reasons.join(tr("; "));
}

CDlgImportConfirm::CDlgImportConfirm(ImportSource source, ImportDialogSession& session,
                                     QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgImportConfirm>()),
      m_model(new ImportRowModel(this)), m_source(std::move(source)), m_session(session) {
    m_ui->setupUi(this);
    m_ui->markLabel->setText(KeepPhrasesTogether(m_ui->markLabel->text()));
    m_ui->skippedLabel->hide();
    setObjectName(QStringLiteral("importConfirmDialog"));
    QTableView* table = m_ui->rowTable;
    m_model->SetReasons(
        [rules = m_session.rules](const ImportRow& row) { return RowReasons(row, rules); });
    table->setModel(m_model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    SetUpColumns();
    // "As it is" keeps the file's order: the headers do not sort.
    table->setSortingEnabled(!m_source.asIs);
    ShowOrder();

    connect(m_ui->editButton, &QPushButton::clicked, this, &CDlgImportConfirm::OnEdit);
    connect(table, &QTableView::doubleClicked, this, &CDlgImportConfirm::OnEdit);
    connect(m_ui->addButton, &QPushButton::clicked, this, &CDlgImportConfirm::OnAdd);
    connect(m_ui->overwriteButton, &QPushButton::clicked, this, &CDlgImportConfirm::OnOverwrite);
    connect(m_ui->returnButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CDlgImportConfirm::ShowOrder);
    table->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgImportConfirm::~CDlgImportConfirm() = default;

void CDlgImportConfirm::SetUpColumns() {
    const bool japanese = m_session.japanese();
    const StrId tag = m_session.search.searchCharMode ? StrId::stShChara : StrId::stTag;
    QStringList titles{QString()};
    for (const StrId id : {StrId::stDestName, StrId::stFaxno, tag, StrId::stSpeed, StrId::stMode,
                           StrId::stEncKey, StrId::stEncBox, StrId::stSubAdrs, StrId::stSubPass})
        titles.push_back(ToUnicode(Str(id)));
    titles.push_back(tr("From"));
    m_model->SetTitles(titles);
    // Widths in tens of pixels; the others stay out of sight.
    const std::array<int, ImportRowModel::ColumnCount> widths =
        japanese ? std::array<int, ImportRowModel::ColumnCount>{2, 12, 12, 7, 0, 0, 0, 0, 7, 0, 12}
                 : std::array<int, ImportRowModel::ColumnCount>{2, 15, 15, 0, 0, 0, 0, 0, 8, 0, 12};
    QTableView* table = m_ui->rowTable;
    for (int c = 0; c < ImportRowModel::ColumnCount; ++c) {
        table->setColumnHidden(c, widths[size_t(c)] == 0);
        if (widths[size_t(c)] > 0)
            table->setColumnWidth(c, widths[size_t(c)] * 10);
    }
    table->horizontalHeader()->setStretchLastSection(true);
    ShowOriginColumn();
}

// The origin column is there for rows from contacts only (a file of fields has none).
void CDlgImportConfirm::ShowOriginColumn() {
    const std::vector<ImportRow>& rows = m_model->Rows();
    const bool origins = std::any_of(rows.begin(), rows.end(),
                                     [](const ImportRow& row) { return !row.origin.empty(); });
    m_ui->rowTable->setColumnHidden(ImportRowModel::OriginColumn, !origins);
}

void CDlgImportConfirm::SetSkipped(const std::vector<SkippedContact>& withoutFax,
                                   const std::vector<SkippedContact>& broken, bool truncated) {
    QStringList parts;
    const auto names = [](const std::vector<SkippedContact>& contacts) {
        QStringList list;
        for (size_t i = 0; i < contacts.size() && i < 5; ++i)
            list << (contacts[i].name.empty() ? QStringLiteral("-") : ToUnicode(contacts[i].name));
        QString text = list.join(tr(", "));
        if (contacts.size() > 5)
            text += tr(", ...");
        return text;
    };
    if (!withoutFax.empty())
        parts << tr("%n contact(s) without a fax number are not imported: %1", nullptr,
                    int(withoutFax.size()))
                     .arg(names(withoutFax));
    if (!broken.empty())
        parts << tr("%n card(s) that do not end are not imported: %1", nullptr, int(broken.size()))
                     .arg(names(broken));
    if (truncated)
        parts << tr("The directory holds more entries than were read (%1 at most); narrow the "
                    "filter or the base to read the others.")
                     .arg(kMaxImportRows);
    m_ui->skippedLabel->setText(KeepPhrasesTogether(parts.join('\n')));
    m_ui->skippedLabel->setVisible(!parts.isEmpty());
}

// Says which order the rows are in, since an overwrite writes them in that order.
void CDlgImportConfirm::ShowOrder() {
    QString text;
    if (m_source.asIs) {
        text = tr("The rows are in the order of the file; an overwrite writes them in this order.");
    } else {
        const int column = m_ui->rowTable->horizontalHeader()->sortIndicatorSection();
        const QString title =
            m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        text = tr("The rows are sorted by %1; an overwrite writes them in the order shown. Click "
                  "a column title to sort by it.")
                   .arg(title.isEmpty() ? tr("mark") : title);
    }
    m_ui->orderLabel->setText(KeepPhrasesTogether(text));
}

bool CDlgImportConfirm::Load() {
    if (!QFileInfo(m_source.path).isFile())
        return false;
    size_t stoppedAt = 0;
    {
        WaitCursor wait;
        if (m_source.kind == ImportKind::Csv) {
            m_model->SetRows(RowsOf(ReadCsvRecords(m_source.path, m_source.map, m_source.asIs,
                                                   m_session.rules, &stoppedAt)));
        } else if (m_source.kind == ImportKind::VCard) {
            ContactRows contacts = ReadVCard(m_source.path, m_session.rules);
            stoppedAt = contacts.stoppedAt;
            SetSkipped(contacts.withoutFax, contacts.broken);
            m_model->SetRows(RowsOf(std::move(contacts.records)));
        } else {
            CountAddressLines(m_source.path);
            // The rows keep their marks: a number the device would cut or misdial is shown with
            // "!" and not added, as from a CSV file.
            m_model->SetRows(RowsOf(ReadAddressText(m_source.path, m_session.rules, &stoppedAt)));
        }
        if (!m_source.asIs)
            m_ui->rowTable->sortByColumn(ImportRowModel::NameColumn, Qt::AscendingOrder);
    }
    ShowOriginColumn();
    ShowOrder();
    // A file far longer than any device's lists is read only up to the row limit.
    if (stoppedAt) {
        QString text = ToUnicode(Str(StrId::stImportRowLimit));
        for (const size_t number : {kMaxImportRows, stoppedAt})
            text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(number));
        ShowFormattedMessage(m_session.messages, StrId::stImportRowLimit, FromUnicode(text),
                             MessageButtons::Ok, MessageIcon::Information);
    }
    return true;
}

void CDlgImportConfirm::SetRows(std::vector<ImportRow> rows) {
    m_model->SetRows(std::move(rows));
    ShowOriginColumn();
    if (!m_source.asIs)
        m_ui->rowTable->sortByColumn(ImportRowModel::NameColumn, Qt::AscendingOrder);
    ShowOrder();
}

const std::vector<ImportRow>& CDlgImportConfirm::Rows() const {
    return m_model->Rows();
}

std::vector<int> CDlgImportConfirm::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_ui->rowTable->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The entry dialog of the target list on the one selected row, its number locked; OK writes the
// values back with a new mark.
void CDlgImportConfirm::OnEdit() {
    const std::vector<int> selected = SelectedRows();
    if (selected.empty() || selected.size() > 1) {
        m_session.Show(selected.empty() ? MessageCode::ImportNoData
                                        : MessageCode::ImportNotPluralData);
        m_ui->rowTable->setFocus();
        return;
    }
    const int r = selected.front();
    const ImportRow& row = m_model->Rows()[size_t(r)];
    const ImportRules& rules = m_session.rules;
    const ImportedEntry entry = m_session.EntryOf(row);

    const bool abbr = m_session.target == ImportTarget::Abbreviated;
    EntryDialogContext context;
    context.twin = abbr ? EntryTwin::Abbr : EntryTwin::OneTouch;
    context.numberLocked = true;
    context.registered =
        abbr ? AbbrRegisteredFlags(m_session.book) : DialRegisteredFlags(m_session.book);
    context.keys = EncKeyRangeOf(m_session.book.limits);
    DialEntryFields fields;
    fields.name = row.name;
    fields.faxNumber = row.faxNumber;
    fields.speed = int32_t(entry.speed);
    fields.searchChar = int32_t(entry.searchChar);
    fields.detail = {int32_t(entry.dialMode), entry.encKey, entry.encBox, entry.subAddress,
                     entry.subPassword};
    CDlgDialEntry dialog(
        context, fields,
        CDlgDialEntry::DisplayOf(m_session.book.limits, rules.japanese, m_session.tagMode),
        m_session.messages, this);
    if (dialog.exec() != QDialog::Accepted) {
        m_ui->rowTable->setFocus();
        return;
    }
    const DialEntryFields& edited = dialog.fields();
    ImportRow changed;
    changed.name = edited.name;
    changed.faxNumber = edited.faxNumber;
    if (rules.japanese)
        changed.tag = SearchCharLabel(edited.searchChar, m_session.search.searchCharMode,
                                      m_session.tagMode, true);
    if (edited.speed >= 0 && size_t(edited.speed) < rules.speedNames.size())
        changed.speed = rules.speedNames[size_t(edited.speed)];
    const int32_t mode = edited.detail.dialMode;
    changed.mode = rules.modeNames[size_t(mode >= 0 && mode <= 2 ? mode : 0)];
    changed.encKey = edited.detail.encKeyNo;
    changed.encBox = edited.detail.encBoxNo;
    changed.subAddress = edited.detail.subAddress;
    changed.subPassword = edited.detail.subPassword;
    changed.origin = row.origin;
    changed.mark =
        std::string(MarkForScore(ScoreRow(changed, rules, m_source.asIs), m_source.asIs));
    m_model->SetRow(r, std::move(changed));
    m_ui->rowTable->setFocus();
}

void CDlgImportConfirm::OnAdd() {
    const std::vector<ImportRow>& rows = m_model->Rows();
    const int check = AddCheckMessage(rows);
    if (check == int(MessageCode::ImportMemberData)) {
        m_session.Show(MessageCode::ImportMemberData);
        return;
    }
    if (check == int(MessageCode::ImportMemberDataSpace) &&
        m_session.Show(MessageCode::ImportMemberDataSpace) != MessageAnswer::Ok)
        return;
    CDlgImportAdd add(rows, m_session, this);
    if (!add.HasFreeEntries()) {
        m_session.Show(MessageCode::ImportMembersFull);
        return;
    }
    if (add.exec() == QDialog::Accepted)
        accept();
}

void CDlgImportConfirm::OnOverwrite() {
    const std::vector<ImportRow>& rows = m_model->Rows();
    const int check = OverwriteCheckMessage(rows);
    if (check != 0) {
        m_session.Show(MessageCode(check));
        return;
    }
    CDlgImportOverwrite choose(m_session, rows.size(), this);
    if (choose.exec() != QDialog::Accepted)
        return;
    m_session.Overwrite(rows, choose.start());
    accept();
}

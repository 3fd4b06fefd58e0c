/*
 * Lets the user check imported rows against the book and decide what is written to it. Load reads
 * a file, or SetRows takes finished rows; both put them into the model and call Rematch, which
 * gives each row its match and its choice and fills the list of entries missing from the source.
 * The filter, the edit dialog and the action box then work on the model, whose signals keep the
 * hidden rows and the box in step. Add follows the choices and the ticked deletions, while
 * Overwrite ignores both and writes the rows in the order shown. Both write through the shared
 * session, and the dialog is accepted only after that.
 */
#include "gui/views/import/CDlgImportConfirm.h"

#include "core/book/WhereUsed.h"
#include "core/format/AddressTextImport.h"
#include "core/format/VCardImport.h"
#include "core/platform/CodePage.h"
#include "core/strings/PhraseBreaks.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/CDlgDialEntry.h"
#include "gui/views/import/CDlgImportAdd.h"
#include "gui/views/import/CDlgImportOverwrite.h"
#include "gui/views/import/ImportRowModel.h"
#include "gui/views/import/ImportSummary.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/WaitCursor.h"

#include "ui_CDlgImportConfirm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <array>

using namespace dialmap;

// Joins the text of each problem found in the row, so a row with two problems reads as two texts
// separated by a semicolon. It needs no dialog state, which lets the model call it through a
// callback that holds only the rules.
QString CDlgImportConfirm::RowReasons(const ImportRow& row, const ImportRules& rules) {
    QStringList reasons;
    for (const RowProblem problem : RowProblems(row, rules))
        reasons << ImportWords::ProblemText(problem, rules);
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
    // The rules are copied into the callback. The next callback captures the dialog instead,
    // because it looks entries up in the session's book at the time the tip is asked for.
    m_model->SetReasons(
        [rules = m_session.rules](const ImportRow& row) { return RowReasons(row, rules); });
    m_model->SetMatchTips([this](const ImportRowModel::RowState& state) {
        return ImportWords::MatchTip(state.match, m_session.book, m_session.target);
    });
    // Any column other than the match column gets the choice text, so the model must ask this
    // callback only for the match and action columns.
    m_model->SetStateTexts(
        [target = m_session.target](const ImportRowModel::RowState& state, int column) {
            return column == ImportRowModel::MatchColumn
                       ? ImportWords::MatchText(state.match, target)
                       : ImportWords::ChoiceText(state.choice, state.match, target);
        });
    table->setModel(m_model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the action column edits: by F2, Enter, typing or a click on the selected row.
    table->setItemDelegateForColumn(ImportRowModel::ActionColumn,
                                    new ImportChoiceDelegate(m_model, table));
    table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::SelectedClicked);
    // The edit triggers act on the current cell, which is often not in the action column. The
    // event filter catches F2 and Enter first and moves to the action cell of the same row.
    table->installEventFilter(this);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    // The titles must be in the model before ShowOrder runs, since that reads the title of the
    // sorted column back from the model.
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
    // Must come after setModel: it connects to the table's selection model, which setModel
    // creates.
    SetUpMatchControls();
    SetUpMissingList();
    table->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgImportConfirm::~CDlgImportConfirm() = default;

// The titles are listed by logical column: the mark (untitled), nine fields, the origin, then
// reason, match and action. A column added to the model needs its title at the same place here
// and, if it is a field, a width in both lists below.
void CDlgImportConfirm::SetUpColumns() {
    const bool japanese = m_session.japanese();
    const StrId tag = m_session.search.searchCharMode ? StrId::stShChara : StrId::stTag;
    QStringList titles{QString()};
    for (const StrId id : {StrId::stDestName, StrId::stFaxno, tag, StrId::stSpeed, StrId::stMode,
                           StrId::stEncKey, StrId::stEncBox, StrId::stSubAdrs, StrId::stSubPass})
        titles.push_back(ToUnicode(Str(id)));
    titles.push_back(tr("From"));
    titles << tr("Why marked") << tr("In the book") << tr("Add does");
    m_model->SetTitles(titles);
    // Widths in tens of pixels; the others stay out of sight.
    using Widths = std::array<int, ImportRowModel::FieldColumnCount>;
    // A width of 12 gives 120 pixels and 0 hides the column. Outside the Japanese interface the
    // tag column is 0 and therefore hidden, and the name and fax columns get 150 pixels each
    // instead of 120.
    const Widths widths = japanese ? Widths{2, 12, 12, 7, 0, 0, 0, 0, 7, 0, 12}
                                   : Widths{2, 15, 15, 0, 0, 0, 0, 0, 8, 0, 12};
    QTableView* table = m_ui->rowTable;
    for (int c = 0; c < ImportRowModel::FieldColumnCount; ++c) {
        table->setColumnHidden(c, widths[size_t(c)] == 0);
        if (widths[size_t(c)] > 0)
            table->setColumnWidth(c, widths[size_t(c)] * 10);
    }
    // What the import found and will do stands beside the mark, before the fields.
    QHeaderView* header = table->horizontalHeader();
    // Every column is moved to the same visual place, so each one pushes the earlier ones to the
    // right. Action goes to 1, match then takes 1, reason takes 1 last, and the screen shows mark,
    // reason, match, action, name. Only the visual order changes; the logical column numbers used
    // elsewhere stay valid.
    int visual = 1;
    for (const int column :
         {ImportRowModel::ActionColumn, ImportRowModel::MatchColumn, ImportRowModel::ReasonColumn})
        header->moveSection(header->visualIndex(column), visual);
    const QFontMetrics metrics = table->fontMetrics();
    // Translated titles differ in length, so each of these columns is at least as wide as its
    // title plus 24 pixels, and never below the fixed minimum given with it.
    const auto titleWidth = [&](int column) {
        return metrics.horizontalAdvance(titles[column]) + 24;
    };
    table->setColumnWidth(ImportRowModel::ReasonColumn,
                          std::max(titleWidth(ImportRowModel::ReasonColumn), japanese ? 220 : 170));
    table->setColumnWidth(ImportRowModel::MatchColumn,
                          std::max(titleWidth(ImportRowModel::MatchColumn), 130));
    table->setColumnWidth(ImportRowModel::ActionColumn,
                          std::max(titleWidth(ImportRowModel::ActionColumn), 90));
    header->setStretchLastSection(true);
    // The model has no rows yet, so this hides the origin column that the width loop has just
    // shown. Its width is kept for when rows with an origin arrive.
    ShowOriginColumn();
}

// The origin column is there for rows from contacts only (a file of fields has none).
void CDlgImportConfirm::ShowOriginColumn() {
    const std::vector<ImportRow>& rows = m_model->Rows();
    const bool origins = std::any_of(rows.begin(), rows.end(),
                                     [](const ImportRow& row) { return !row.origin.empty(); });
    m_ui->rowTable->setColumnHidden(ImportRowModel::OriginColumn, !origins);
}

// Builds one line for each kind of loss and hides the label when there is none. A truncated read
// also marks the source as incomplete, which withdraws the offer to delete entries.
void CDlgImportConfirm::SetSkipped(const std::vector<SkippedContact>& withoutFax,
                                   const std::vector<SkippedContact>& broken, bool truncated) {
    QStringList parts;
    // Names at most five contacts, with a dash for one without a name. Seven contacts give five
    // names followed by ", ...", while the count in the sentence still says 7.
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
    // The flag is set before Rematch because ShowMissing, called from there, reads it to take away
    // the tick boxes. Every row is named as kept, so choices already made survive where they are
    // still allowed. A second truncated call changes nothing more.
    if (truncated && !m_incomplete) {
        m_incomplete = true;
        Rematch(std::vector<bool>(m_model->Rows().size(), true));
    }
}

// The label and the list start hidden; ShowMissing shows them once there is an entry to list.
void CDlgImportConfirm::SetUpMissingList() {
    CSortListCtrl* list = m_ui->missingList;
    list->SetColumns({{tr("No."), 8},
                      {ToUnicode(Str(StrId::stDestName)), 20},
                      {ToUnicode(Str(StrId::stFaxno)), 16}});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->missingLabel->hide();
    list->hide();
}

// Fills the list of entries no row holds, keeping the choices of entries still listed.
void CDlgImportConfirm::ShowMissing(const std::vector<RowMatch>& matches) {
    // Only contact sources are compared this way. For CSV and address text the list stays empty
    // and hidden, so Add can delete nothing.
    const bool contacts =
        m_source.kind == ImportKind::VCard || m_source.kind == ImportKind::Directory;
    const std::vector<EntryRef> missing =
        contacts ? MissingEntries(m_session.book, matches, m_session.target)
                 : std::vector<EntryRef>{};
    // The ticks are stored nowhere but in the list items, so they must be read before the rows are
    // deleted below.
    const std::vector<EntryRef> chosen = ChosenForDelete();
    CSortListCtrl* list = m_ui->missingList;
    list->DeleteAllRows();
    for (const EntryRef& entry : missing) {
        const auto [name, fax] = ImportWords::EntryAddress(m_session.book, entry);
        const int row = list->RowCount();
        list->AddRow(row, {ImportWords::EntryText(entry, m_session.target), name, fax});
        QTreeWidgetItem* item = list->topLevelItem(row);
        // The entry's index travels with the item, because its row number says nothing about the
        // entry once the list is sorted. ChosenForDelete reads it back from the same role.
        item->setData(0, Qt::UserRole, qulonglong(entry.index));
        // After a partial read, an entry that seems to be missing may simply not have been
        // reached, so its row gets no tick box.
        item->setFlags(m_incomplete ? item->flags() & ~Qt::ItemIsUserCheckable
                                    : item->flags() | Qt::ItemIsUserCheckable);
        if (!m_incomplete)
            item->setCheckState(0, std::find(chosen.begin(), chosen.end(), entry) != chosen.end()
                                       ? Qt::Checked
                                       : Qt::Unchecked);
    }
    const QString count = QString::number(missing.size());
    const QString text =
        m_incomplete ? tr("Entries of the list not in what was read: %1. The source was not read "
                          "whole, so none of them is offered for delete.")
                           .arg(count)
                     : tr("&Not in the source any more (%1): tick the entries Add is to delete; "
                          "the others are kept.")
                           .arg(count);
    m_ui->missingLabel->setText(KeepPhrasesTogether(text));
    m_ui->missingLabel->setVisible(!missing.empty());
    list->setVisible(!missing.empty());
}

// Turns the ticked items back into entries of the target list. With an incomplete source the
// result is empty whatever the items show, so OnAdd never deletes on the strength of a partial
// read.
std::vector<EntryRef> CDlgImportConfirm::ChosenForDelete() const {
    std::vector<EntryRef> chosen;
    if (m_incomplete)
        return chosen;
    const BookList list =
        m_session.target == ImportTarget::Abbreviated ? BookList::Abbr : BookList::Dial;
    const CSortListCtrl* missing = m_ui->missingList;
    for (int r = 0; r < missing->RowCount(); ++r) {
        const QTreeWidgetItem* item = missing->topLevelItem(r);
        if (item->checkState(0) == Qt::Checked)
            chosen.push_back({list, size_t(item->data(0, Qt::UserRole).toULongLong())});
    }
    // In number order, whatever the list's sort.
    std::sort(chosen.begin(), chosen.end(),
              [](const EntryRef& a, const EntryRef& b) { return a.index < b.index; });
    return chosen;
}

// Both boxes carry the enum value as item data, and the code reads that instead of the position.
// The one exception is OnOverwrite, which resets the filter by index, so "All rows" has to stay
// first.
void CDlgImportConfirm::SetUpMatchControls() {
    QComboBox* filter = m_ui->filterCombo;
    filter->addItem(tr("All rows"), int(RowFilter::All));
    filter->addItem(tr("New"), int(RowFilter::New));
    filter->addItem(tr("Differs from an entry"), int(RowFilter::Differs));
    filter->addItem(tr("Repeated in the file"), int(RowFilter::Repeated));
    filter->addItem(tr("Already in the book"), int(RowFilter::Same));
    filter->addItem(tr("Marked \"!\" or \"?\""), int(RowFilter::Marked));
    connect(filter, &QComboBox::currentIndexChanged, this, [this] {
        // Rows selected under the old filter could be hidden by the new one, so a new filter
        // starts without a selection.
        m_ui->rowTable->clearSelection();
        ApplyFilter();
    });
    QComboBox* action = m_ui->actionCombo;
    for (const RowChoice choice : {RowChoice::Add, RowChoice::Update, RowChoice::Skip})
        action->addItem(ImportWords::ChoiceName(choice), int(choice));
    action->setToolTip(tr("Rows marked \"!\" are always skipped; only a row that matches an "
                          "entry can update it. Overwrite writes every row and ignores this."));
    // The activated signal comes only from the user. ShowChoice sets the box from code, and with
    // currentIndexChanged that would be taken for a new choice and applied to the selected rows.
    connect(action, &QComboBox::activated, this, &CDlgImportConfirm::OnChoice);
    connect(m_ui->rowTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CDlgImportConfirm::ShowChoice);
    // The rows' order and contents change under the filter: it follows them.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { ApplyFilter(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ApplyFilter(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                ApplyFilter(first.row(), last.row());
                // A choice made in the list shows in the box below it.
                const int current = m_ui->rowTable->currentIndex().row();
                if (current >= first.row() && current <= last.row())
                    ShowChoice();
            });
}

// Matches the rows, in the order of the file, against the book; every row gets its default
// choice except those KEEP names, which keep theirs while it is still allowed.
void CDlgImportConfirm::Rematch(const std::vector<bool>& keep) {
    // The matches come back in file order, while the states follow the order shown. A row shown
    // first that stood at position 7 in the file therefore takes matches[7], through its
    // filePosition.
    const std::vector<ImportRow> inFile = m_model->RowsInFileOrder();
    const std::vector<RowMatch> matches = m_session.Match(inFile);
    const std::vector<ImportRow>& rows = m_model->Rows();
    std::vector<ImportRowModel::RowState> states = m_model->States();
    for (size_t r = 0; r < states.size(); ++r) {
        ImportRowModel::RowState& state = states[r];
        state.match = matches[state.filePosition];
        // An empty KEEP names no row, so every row gets its default. A named row also loses its
        // choice if the new match no longer allows it, for example an update when no entry matches
        // any more.
        const bool kept =
            r < keep.size() && keep[r] && ChoiceAllowed(rows[r], state.match, state.choice);
        if (!kept)
            state.choice = DefaultChoice(rows[r], state.match);
    }
    // SetStates has told the filter of every row.
    m_model->SetStates(std::move(states));
    ShowMissing(matches);
    m_ui->countsLabel->setText(ImportWords::CountsText(CountMatches(matches, inFile)));
}

// Decides by the match kind, except for the marked filter, which looks at the row's own mark. The
// choice plays no part, so changing a choice never hides a row.
bool CDlgImportConfirm::Shown(int row) const {
    const auto filter = RowFilter(m_ui->filterCombo->currentData().toInt());
    const ImportRowModel::RowState& state = m_model->States()[size_t(row)];
    switch (filter) {
    case RowFilter::All:
        return true;
    case RowFilter::New:
        return state.match.kind == MatchKind::New;
    case RowFilter::Differs:
        return state.match.kind == MatchKind::Differs;
    case RowFilter::Repeated:
        return state.match.kind == MatchKind::Repeated;
    case RowFilter::Same:
        return state.match.kind == MatchKind::Same;
    case RowFilter::Marked:
        return !m_model->Rows()[size_t(row)].mark.empty();
    }
    return true;
}

void CDlgImportConfirm::ApplyFilter() {
    ApplyFilter(0, m_model->rowCount() - 1);
}

// Handles only the rows from first to last, clamped to the model. With an empty model the caller
// passes 0 and -1, and the loop does not run.
void CDlgImportConfirm::ApplyFilter(int first, int last) {
    QTableView* table = m_ui->rowTable;
    for (int r = std::max(first, 0); r <= last && r < m_model->rowCount(); ++r)
        table->setRowHidden(r, !Shown(r));
}

// Shows the choice of the current row in the action box.
void CDlgImportConfirm::ShowChoice() {
    const QModelIndex current = m_ui->rowTable->currentIndex();
    if (!current.isValid())
        return;
    const RowChoice choice = m_model->States()[size_t(current.row())].choice;
    m_ui->actionCombo->setCurrentIndex(m_ui->actionCombo->findData(int(choice)));
}

// The choice for every selected row that can take it.
void CDlgImportConfirm::OnChoice() {
    // Rows that cannot take the choice are passed over without a message and keep their own.
    const auto choice = RowChoice(m_ui->actionCombo->currentData().toInt());
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) {
        m_session.Show(MessageCode::ImportNoData);
        // The box already shows the value just picked; this puts back the choice of the current
        // row, since nothing was changed.
        ShowChoice();
        return;
    }
    for (const int r : selected)
        if (ChoiceAllowed(m_model->Rows()[size_t(r)], m_model->States()[size_t(r)].match, choice))
            m_model->SetChoice(r, choice);
    // If the current row refused the choice, the box returns to what that row really holds.
    ShowChoice();
}

// Opens the editor in the action cell of the current row and tells whether it did. On false the
// caller passes the key on, so it keeps its usual effect where the cell is not editable or an
// editor is already open there.
bool CDlgImportConfirm::EditChoice() {
    QTableView* table = m_ui->rowTable;
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return false;
    const QModelIndex cell = m_model->index(current.row(), ImportRowModel::ActionColumn);
    if (!(m_model->flags(cell) & Qt::ItemIsEditable) || table->indexWidget(cell))
        return false;
    table->setCurrentIndex(cell);
    table->scrollTo(cell);
    table->edit(cell);
    return true;
}

bool CDlgImportConfirm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->rowTable && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Enter key of the number pad arrives with the keypad modifier, so that one is let
        // through; combinations with Ctrl, Shift or Alt are not handled here.
        const bool opens =
            key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (opens &&
            (key->key() == Qt::Key_F2 || key->key() == Qt::Key_Return ||
             key->key() == Qt::Key_Enter) &&
            EditChoice())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Says which order the rows are in, since an overwrite writes them in that order.
void CDlgImportConfirm::ShowOrder() {
    QString text;
    if (m_source.asIs) {
        text = tr("The rows are in the order of the file; an overwrite writes them in this order.");
    } else {
        // The mark column has an empty title, so the text below puts a word in its place.
        const int column = m_ui->rowTable->horizontalHeader()->sortIndicatorSection();
        const QString title =
            m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        text = tr("The rows are sorted by %1; an overwrite writes them in the order shown. Click "
                  "a column title to sort by it.")
                   .arg(title.isEmpty() ? tr("mark") : title);
    }
    m_ui->orderLabel->setText(KeepPhrasesTogether(text));
}

// Returns false only when the path is no existing file. A read that stopped at the row limit still
// returns true, after a message, with the rows read so far in the list.
bool CDlgImportConfirm::Load() {
    if (!QFileInfo(m_source.path).isFile())
        return false;
    // Stays 0 when the whole file was read; otherwise it is shown in the message below as the
    // place where reading stopped.
    size_t stoppedAt = 0;
    {
        // While the file is read and the list filled.
        const WaitCursor wait;
        if (m_source.kind == ImportKind::Csv) {
            m_model->SetRows(RowsOf(ReadCsvRecords(m_source.path, m_source.map, m_source.asIs,
                                                   m_session.rules, &stoppedAt)));
        } else if (m_source.kind == ImportKind::VCard) {
            ContactRows contacts = ReadVCard(m_source.path, m_session.rules);
            stoppedAt = contacts.stoppedAt;
            // Set before Rematch, so that the list of missing entries is built without tick boxes
            // from the start. Setting it is left to this branch because the other two kinds list
            // no missing entries.
            m_incomplete = stoppedAt != 0;
            SetSkipped(contacts.withoutFax, contacts.broken);
            m_model->SetRows(RowsOf(std::move(contacts.records)));
        } else {
            CountAddressLines(m_source.path);
            // The rows keep their marks: a number the device would cut or misdial is shown with
            // "!" and not added, as from a CSV file.
            m_model->SetRows(RowsOf(ReadAddressText(m_source.path, m_session.rules, &stoppedAt)));
        }
        // Every row starts with its default choice. The sort that follows only changes the order
        // shown, as each state keeps its file position.
        Rematch({});
        if (!m_source.asIs)
            m_ui->rowTable->sortByColumn(ImportRowModel::NameColumn, Qt::AscendingOrder);
    }
    ShowOriginColumn();
    // Called directly because the header signals only a change of the sort indicator, and an "as
    // it is" source is not sorted at all.
    ShowOrder();
    // A file far longer than any device's lists is read only up to the row limit.
    if (stoppedAt) {
        // Each pass replaces the first "%d" still in the text, so the first one becomes the row
        // limit and the second the place where reading stopped. The order of the two numbers must
        // follow the text.
        QString text = ToUnicode(Str(StrId::stImportRowLimit));
        for (const size_t number : {kMaxImportRows, stoppedAt})
            text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(number));
        ShowFormattedMessage(m_session.messages, StrId::stImportRowLimit, FromUnicode(text),
                             MessageButtons::Ok, MessageIcon::Information);
    }
    return true;
}

// Takes rows that the caller has already read, through the same steps as Load. It leaves the
// incomplete flag alone, so SetSkipped may be called before or after it: a truncated source ends
// without tick boxes either way.
void CDlgImportConfirm::SetRows(std::vector<ImportRow> rows) {
    m_model->SetRows(std::move(rows));
    Rematch({});
    ShowOriginColumn();
    if (!m_source.asIs)
        m_ui->rowTable->sortByColumn(ImportRowModel::NameColumn, Qt::AscendingOrder);
    ShowOrder();
}

const std::vector<ImportRow>& CDlgImportConfirm::Rows() const {
    return m_model->Rows();
}

// Gives model rows from top to bottom. Rows hidden by the filter are left out even if they are
// still selected, so that an action never touches a row the user cannot see.
std::vector<int> CDlgImportConfirm::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_ui->rowTable->selectionModel()->selectedRows())
        if (!m_ui->rowTable->isRowHidden(index.row()))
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
    // A reference into the model, not a copy. It is used again after the dialog closes, so the
    // model's rows must not be replaced while the dialog is open.
    const ImportRow& row = m_model->Rows()[size_t(r)];

    const bool abbr = m_session.target == ImportTarget::Abbreviated;
    EntryDialogContext context;
    context.twin = abbr ? EntryTwin::Abbr : EntryTwin::OneTouch;
    context.numberLocked = true;
    context.registered =
        abbr ? AbbrRegisteredFlags(m_session.book) : DialRegisteredFlags(m_session.book);
    context.keys = EncKeyRangeOf(m_session.book.limits);
    CDlgDialEntry dialog(
        context, m_session.EditFields(row),
        CDlgDialEntry::DisplayOf(m_session.book.limits, m_session.japanese(), m_session.tagMode),
        m_session.messages, this);
    if (dialog.exec() != QDialog::Accepted) {
        m_ui->rowTable->setFocus();
        return;
    }
    // The edited row is built from the old one before SetRow replaces it; the reference above
    // should not be used for the old values after this.
    m_model->SetRow(r, m_session.EditedRow(row, dialog.fields(), m_source.asIs));
    // The edited row is matched anew and gets the choice its new match starts with.
    std::vector<bool> keep(m_model->Rows().size(), true);
    keep[size_t(r)] = false;
    // All rows are matched again, not just this one, because whether a row counts as repeated
    // depends on the others. The others keep their choices where these are still allowed.
    Rematch(keep);
    m_ui->rowTable->setFocus();
}

// Add follows each row's choice: the rows to add go into free entries (Add new address, paired
// from the first free number on), the rows to update over the entries they match.
void CDlgImportConfirm::OnAdd() {
    const std::vector<ImportRow>& rows = m_model->Rows();
    // One result ends the Add at once. The other, which asks whether to go on without the marked
    // rows, is held back until it is known that there is something to do.
    const int check = AddCheckMessage(rows);
    if (check == int(MessageCode::ImportMemberData)) {
        m_session.Show(MessageCode::ImportMemberData);
        return;
    }
    // Both lists run parallel to the rows: index r means the same row in all three.
    std::vector<RowChoice> choices;
    std::vector<RowMatch> matches;
    for (const ImportRowModel::RowState& state : m_model->States()) {
        choices.push_back(state.choice);
        matches.push_back(state.match);
    }
    const auto [toAdd, updates] = SplitChoices(rows, matches, choices);
    // Read before anything is written, so the question below and the deletion at the end work on
    // the same entries.
    const std::vector<EntryRef> toDelete = ChosenForDelete();
    if (toAdd.empty() && updates.empty() && toDelete.empty()) {
        const std::string text =
            FromUnicode(tr("There is nothing to add or update: every row is skipped.") +
                        QLatin1Char('\n') + m_ui->countsLabel->text());
        ShowFormattedMessage(m_session.messages, StrId::stImportDone, text, MessageButtons::Ok,
                             MessageIcon::Information);
        return;
    }
    // Rows marked "!" are left out: asked only when something is to be done at all.
    if (check == int(MessageCode::ImportMemberDataSpace) &&
        m_session.Show(MessageCode::ImportMemberDataSpace) != MessageAnswer::Ok)
        return;
    // Nothing is deleted without its own yes.
    if (!toDelete.empty()) {
        QString text =
            toDelete.size() == 1
                ? tr("Delete the entry that the source no longer holds?")
                : tr("Delete the %1 entries that the source no longer holds?").arg(toDelete.size());
        // The line about repaired lists is added only when at least one list names an entry to be
        // deleted.
        if (const size_t lists = ListsToRepair(m_session.book, toDelete))
            text +=
                QLatin1Char('\n') +
                tr("Group, program and relay lists that name them are repaired: %1.").arg(lists);
        if (ShowFormattedMessage(m_session.messages, StrId::stImportDone, FromUnicode(text),
                                 MessageButtons::YesNo,
                                 MessageIcon::Question) != MessageAnswer::Yes) {
            // Anything but Yes stops the whole Add, not just the deletion. The dialog stays open,
            // with the focus on the ticks so that they can be changed.
            m_ui->missingList->setFocus();
            return;
        }
    }
    if (toAdd.empty()) {
        // With no row to add there is no number to choose, so the updates are written without
        // opening the second dialog. The call is also made when only deletions are left, with
        // nothing to add or update.
        m_session.Add(rows, {}, updates);
    } else {
        // The second dialog keeps a reference to the rows, so they must stay unchanged until it
        // closes. On OK it writes both the pairs and the updates through the session itself, which
        // is why no Add follows in that branch. Cancel returns here with nothing written or
        // deleted.
        CDlgImportAdd add(rows, m_session, this, toAdd);
        if (add.HasFreeEntries()) {
            add.SetUpdates(updates);
            if (add.exec() != QDialog::Accepted)
                return;
        } else if (m_session.RefusedWithoutRoom(rows, updates, !toDelete.empty())) {
            m_session.Show(MessageCode::ImportMembersFull);
            return;
        } else {
            // The updates and deletes go ahead; the rows to add are left out for want of a
            // number, and the summary says so.
            m_session.Add(rows, {}, updates);
        }
    }
    // Must follow the Add, since it takes the session's outcomes into account to tell which rows
    // were left out.
    m_session.skipped = SkippedRows(rows, matches, choices, m_session.outcomes, m_session.rules);
    // After the add: the entries it wrote and updated are the source's, never among these.
    if (!toDelete.empty())
        m_session.DeleteEntries(toDelete);
    accept();
}

// Overwrite writes every row in the order shown, whatever the filter and the choices.
void CDlgImportConfirm::OnOverwrite() {
    // Index 0 is "All rows". Every row becomes visible before the checks and the next dialog, so
    // the user sees all that is about to be written.
    m_ui->filterCombo->setCurrentIndex(0);
    const std::vector<ImportRow>& rows = m_model->Rows();
    // A result of 0 means there is no objection. Any other value is itself the code of the message
    // to show, and it ends the overwrite before anything is written.
    const int check = OverwriteCheckMessage(rows);
    if (check != 0) {
        m_session.Show(MessageCode(check));
        return;
    }
    CDlgImportOverwrite choose(m_session, rows.size(), this);
    if (choose.exec() != QDialog::Accepted)
        return;
    // The rows go in the order shown, beginning at the start chosen in the dialog, so sorting by
    // another column changes which entry each row lands in.
    m_session.Overwrite(rows, choose.start());
    accept();
}

#include "gui/views/import/CDlgImportAdd.h"

#include "core/book/AbbrList.h"
#include "core/book/DestinationPicker.h"
#include "core/platform/CodePage.h"
#include "core/strings/PhraseBreaks.h"
#include "core/strings/StringLibrary.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgImportAdd.h"

#include <QHeaderView>
#include <algorithm>

using namespace dialmap;

namespace {

// Entry lists: number, then the row's fields; the tag only in the Japanese interface.
QStringList EntryTitles(const ImportDialogSession& session) {
    QStringList titles{ToUnicode(Str(StrId::stNo)), ToUnicode(Str(StrId::stDestName)),
                       ToUnicode(Str(StrId::stFaxno))};
    if (session.japanese())
        titles.push_back(
            ToUnicode(Str(session.search.searchCharMode ? StrId::stShChara : StrId::stTag)));
    for (const StrId id : {StrId::stSpeed, StrId::stMode, StrId::stEncKey, StrId::stEncBox,
                           StrId::stSubAdrs, StrId::stSubPass})
        titles.push_back(ToUnicode(Str(id)));
    return titles;
}

// The cells after the number for ROW (or empty cells).
QStringList RowCells(const ImportRow* row, const ImportDialogSession& session) {
    QStringList cells;
    const auto add = [&](const std::string& text) { cells.push_back(ToUnicode(text)); };
    if (!row) {
        // Must match the titles after the number: name, fax number and six more make 8, and the
        // tag makes 9. With fewer cells, ShowPairing() would leave old text behind when a pairing
        // is undone.
        const int count = session.japanese() ? 9 : 8;
        for (int i = 0; i < count; ++i)
            cells.push_back(QString());
        return cells;
    }
    // The cut is for the cell alone; the row keeps its whole name.
    add(CutName(row->name, session.rules.nameBytes, session.japanese()));
    add(row->faxNumber);
    if (session.japanese())
        add(row->tag);
    // The order has to follow the titles in EntryTitles().
    for (const std::string* text :
         {&row->speed, &row->mode, &row->encKey, &row->encBox, &row->subAddress, &row->subPassword})
        add(*text);
    return cells;
}

// A row keeps the position it stands for (in the offered rows or in the free entries) in its
// data: a header click may sort the rows by any column.
constexpr int kPositionRole = Qt::UserRole + 1;

QTreeWidgetItem* PositionedItem(const QStringList& cells, size_t position) {
    auto* item = new QTreeWidgetItem(cells);
    item->setData(0, kPositionRole, qulonglong(position));
    return item;
}

size_t PositionOf(const QTreeWidgetItem* item) {
    return size_t(item->data(0, kPositionRole).toULongLong());
}

void SetUpList(QTreeWidget* list, const QStringList& titles) {
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(true);
}

} // namespace

CDlgImportAdd::CDlgImportAdd(const std::vector<ImportRow>& rows, ImportDialogSession& session,
                             QWidget* parent, std::optional<std::vector<size_t>> offered)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgImportAdd>()), m_rows(rows),
      m_session(session), m_addable(offered ? std::move(*offered) : AddableRows(rows)) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("importAddDialog"));

    // Left: the rows that can be added.
    QStringList rowTitles = EntryTitles(session);
    rowTitles.removeFirst();
    SetUpList(m_ui->rowList, rowTitles);
    QList<QTreeWidgetItem*> items;
    for (size_t p = 0; p < m_addable.size(); ++p)
        items.append(PositionedItem(RowCells(&m_rows[m_addable[p]], session), p));
    m_ui->rowList->addTopLevelItems(items);
    m_ui->rowList->setColumnWidth(0, 150);
    m_ui->rowList->setColumnWidth(1, 120);

    // Right: the free entries, a tab per list; the abbreviated tab only when the device keeps
    // abbreviated dials and they came with the data (or they are the target).
    m_lists[0].target = ImportTarget::Abbreviated;
    m_lists[0].list = m_ui->abbrEntryList;
    m_lists[0].shown = !session.book.abbr.empty() && (HasAbbreviatedTab(session.image) ||
                                                      session.target == ImportTarget::Abbreviated);
    m_lists[1].target = ImportTarget::Dial;
    m_lists[1].list = m_ui->dialEntryList;
    m_lists[1].shown = true;
    m_ui->entryTabs->setTabText(m_ui->entryTabs->indexOf(m_ui->abbrPage),
                                ToUnicode(Str(StrId::TAB_INC_ABBR)));
    m_ui->entryTabs->setTabText(m_ui->entryTabs->indexOf(m_ui->dialPage),
                                ToUnicode(Str(StrId::TAB_INC_ONET)));
    // Each list is named by its tab.
    m_ui->abbrEntryList->setAccessibleName(LabelName(ToUnicode(Str(StrId::TAB_INC_ABBR))));
    m_ui->dialEntryList->setAccessibleName(LabelName(ToUnicode(Str(StrId::TAB_INC_ONET))));
    if (!m_lists[0].shown)
        m_ui->entryTabs->removeTab(m_ui->entryTabs->indexOf(m_ui->abbrPage));
    for (EntryList& entries : m_lists)
        if (entries.shown)
            FillEntryList(entries);
    const bool abbrTarget = session.target == ImportTarget::Abbreviated && m_lists[0].shown;
    m_ui->entryTabs->setCurrentWidget(abbrTarget ? m_ui->abbrPage : m_ui->dialPage);
    PairFromFirstFree();

    connect(m_ui->addButton, &QPushButton::clicked, this, &CDlgImportAdd::OnAdd);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CDlgImportAdd::OnDelete);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgImportAdd::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_ui->rowList->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgImportAdd::~CDlgImportAdd() = default;

void CDlgImportAdd::FillEntryList(EntryList& entries) {
    SetUpList(entries.list, EntryTitles(m_session));
    entries.entries = FreeEntries(m_session.book, entries.target);
    entries.paired.assign(entries.entries.size(), std::nullopt);
    const int first = entries.target == ImportTarget::Abbreviated ? 0 : 1;
    QList<QTreeWidgetItem*> items;
    for (size_t p = 0; p < entries.entries.size(); ++p) {
        QStringList cells{ToUnicode(EntryNumberText(int(entries.entries[p]) + first))};
        cells.append(RowCells(nullptr, m_session));
        items.append(PositionedItem(cells, p));
    }
    entries.list->addTopLevelItems(items);
    entries.list->setColumnWidth(0, 60);
    entries.list->setColumnWidth(1, 150);
    entries.list->setColumnWidth(2, 120);
}

// The proposal: every row, in order, with the free entries of the target list from the first on.
void CDlgImportAdd::PairFromFirstFree() {
    EntryList& entries = ShownList();
    if (entries.entries.empty())
        return;
    const size_t firstSelected[] = {0};
    const std::vector<size_t> positions =
        PairedEntryPositions(m_addable.size(), firstSelected, entries.entries.size());
    for (size_t k = 0; k < positions.size(); ++k) {
        // Before any sort the rows stand in the order of their positions.
        QTreeWidgetItem* item = entries.list->topLevelItem(int(positions[k]));
        entries.paired[PositionOf(item)] = m_addable[k];
        ShowPairing(entries, item);
        item->setSelected(true);
    }
    for (size_t k = 0; k < positions.size(); ++k)
        m_ui->rowList->topLevelItem(int(k))->setSelected(true);
    if (positions.empty())
        return;
    entries.list->setCurrentItem(entries.list->topLevelItem(int(positions.front())), 0,
                                 QItemSelectionModel::NoUpdate);
    const int first = entries.target == ImportTarget::Abbreviated ? 0 : 1;
    const size_t shown = positions.size();
    QString hint =
        tr("The addresses are paired with the free numbers from %1 on; OK adds them. "
           "To choose other numbers, select rows and a number and press Add>>.")
            .arg(ToUnicode(EntryNumberText(int(entries.entries[positions.front()]) + first)));
    if (shown < m_addable.size())
        hint += QLatin1Char(' ') +
                tr("%1 addresses find no free number.").arg(m_addable.size() - shown);
    m_ui->hintLabel->setText(KeepPhrasesTogether(hint));
}

// Gives its answer before exec(), since the constructor has already filled the lists.
bool CDlgImportAdd::HasFreeEntries() const {
    return std::any_of(m_lists.begin(), m_lists.end(), [](const EntryList& entries) {
        return entries.shown && !entries.entries.empty();
    });
}

CDlgImportAdd::EntryList& CDlgImportAdd::ShownList() {
    return m_ui->entryTabs->currentWidget() == m_ui->abbrPage ? m_lists[0] : m_lists[1];
}

// The selected rows as they stand on screen, top first.
std::vector<size_t> CDlgImportAdd::SelectedRows(const QTreeWidget* list) const {
    std::vector<size_t> rows;
    for (QTreeWidgetItem* item : list->selectedItems())
        rows.push_back(size_t(list->indexOfTopLevelItem(item)));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CDlgImportAdd::ShowPairing(EntryList& entries, QTreeWidgetItem* item) {
    const std::optional<size_t> row = entries.paired[PositionOf(item)];
    const QStringList cells = RowCells(row ? &m_rows[*row] : nullptr, m_session);
    for (int c = 0; c < cells.size(); ++c)
        item->setText(c + 1, cells[c]);
}

// Pairs the selected rows, in list order, with the selected entry and those below it, or with
// the selected entries (below: as the list shows them).
void CDlgImportAdd::OnAdd() {
    EntryList& entries = ShownList();
    const std::vector<size_t> rows = SelectedRows(m_ui->rowList);
    const std::vector<size_t> selected = SelectedRows(entries.list);
    if (rows.empty() || selected.empty()) {
        m_session.Show(rows.empty() && selected.empty() ? MessageCode::ImportNotFileAddressList
                       : rows.empty()                   ? MessageCode::ImportNotFileList
                                                        : MessageCode::ImportNotAddressList);
        return;
    }
    const std::vector<size_t> shown =
        PairedEntryPositions(rows.size(), selected, size_t(entries.list->topLevelItemCount()));
    entries.list->clearSelection();
    for (size_t k = 0; k < shown.size(); ++k) {
        QTreeWidgetItem* item = entries.list->topLevelItem(int(shown[k]));
        const size_t offered = PositionOf(m_ui->rowList->topLevelItem(int(rows[k])));
        entries.paired[PositionOf(item)] = m_addable[offered];
        ShowPairing(entries, item);
        item->setSelected(true);
    }
    if (!shown.empty())
        entries.list->scrollToItem(entries.list->topLevelItem(int(shown.front())));
}

void CDlgImportAdd::OnDelete() {
    EntryList& entries = ShownList();
    const QList<QTreeWidgetItem*> selected = entries.list->selectedItems();
    if (selected.empty()) {
        m_session.Show(MessageCode::DialNotSelected);
        return;
    }
    // The entry is free again: its name and fax number go, the other cells stay as they were
    // (an entry without a fax number is not written at OK).
    constexpr int kNameColumn = 1;
    constexpr int kFaxColumn = 2;
    for (QTreeWidgetItem* item : selected) {
        entries.paired[PositionOf(item)].reset();
        item->setText(kNameColumn, QString());
        item->setText(kFaxColumn, QString());
    }
}

// Writes every paired entry of both lists into the book.
void CDlgImportAdd::accept() {
    std::vector<ImportPair> pairs;
    for (const EntryList& entries : m_lists)
        for (size_t p = 0; p < entries.entries.size(); ++p)
            if (entries.paired[p])
                pairs.push_back({entries.target, entries.entries[p], *entries.paired[p]});
    m_session.Add(m_rows, pairs, m_updates);
    QDialog::accept();
}

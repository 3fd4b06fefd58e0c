#include "views/dial/CDlgAbbr.h"

#include "data/DeviceImage.h"
#include "platform/CodePage.h"
#include "resources/UiResources.h"
#include "rules/messages/MessageCatalogue.h"
#include "strings/StringLibrary.h"
#include "views/dial/AbbrList.h"

#include "ui_CDlgAbbr.h"

using namespace dialmap;


CDlgAbbr::CDlgAbbr(const ViewServices& services, QWidget* parent)
    : FormView(kEntryIndex, services, parent), m_ui(std::make_unique<Ui::CDlgAbbr>()),
      m_japanese(IsJapaneseInterface()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("abbrView"));
    m_ui->titleLabel->setFont(ui::CaptionFont());
    m_ui->noticeLabel->hide();
    m_ui->abbrList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ui->abbrList->ShowSelectionAlways();

    connect(m_ui->newButton, &QPushButton::clicked, this, &CDlgAbbr::OnNew);
    connect(m_ui->editButton, &QPushButton::clicked, this, &CDlgAbbr::OnEdit);
    connect(m_ui->copyButton, &QPushButton::clicked, this, &CDlgAbbr::OnCopy);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CDlgAbbr::OnDelete);
    connect(m_ui->replaceButton, &QPushButton::clicked, this, &CDlgAbbr::OnReplace);
    connect(m_ui->sortButton, &QPushButton::clicked, this, &CDlgAbbr::OnSort);
    connect(m_ui->importButton, &QPushButton::clicked, this, &CDlgAbbr::OnImport);
    connect(m_ui->abbrList, &QTreeWidget::itemDoubleClicked, this, &CDlgAbbr::OnEdit);
    connect(m_ui->abbrList, &QTreeWidget::itemSelectionChanged, this, &CDlgAbbr::UpdateButtons);
    UpdateButtons();
}

CDlgAbbr::~CDlgAbbr() = default;

void CDlgAbbr::Fill() {
    ClearViewEdited();
    m_repaired = {};
    m_ui->noticeLabel->hide();
    LoadDialBook(ViewImage(), m_book, m_japanese);
    FillList();
}

int CDlgAbbr::Apply() {
    ClearViewEdited();
    WriteDialBook(m_book, ViewImage());
    // A send from this screen must not leave the device with lists that name deleted entries.
    for (const int item : ItemsChangedByRepair(m_repaired))
        ViewImage().repairedItems.insert(item);
    m_repaired = {};
    UpdateButtons();
    m_ui->editButton->setFocus();
    return 0;
}

void CDlgAbbr::ReleaseEditArrays() {
    m_book.release();
    m_repaired = {};
}

void CDlgAbbr::FillList() {
    CSortListCtrl* list = m_ui->abbrList;
    list->DeleteAllRows();
    QList<CSortListCtrl::Column> columns;
    const bool searchCharMode = ViewLimits().searchCharMode != 0;
    for (const ListColumn& c : AbbrListColumns(m_japanese, searchCharMode))
        columns.push_back({ToUnicode(Str(c.title)), c.width});
    list->SetColumns(columns);
    const SearchCharStyle style{searchCharMode, Services().image.tagMode};
    for (const AbbrWorkRecord& r : m_book.abbr) {
        if (r.registered != 1)
            continue;
        QStringList texts;
        for (const std::string& text : AbbrRowTexts(r, m_japanese, style))
            texts.push_back(ToUnicode(text));
        list->AddRowWithIcon(list->RowCount(), QString(), texts);
    }
    // The widths are the device program's; a shown column still grows to fit its texts beside
    // the row icon (collapsed columns stay collapsed).
    for (int c = 0; c < list->columnCount(); ++c) {
        const int width = list->columnWidth(c);
        if (width == 0)
            continue;
        list->resizeColumnToContents(c);
        if (list->columnWidth(c) < width)
            list->setColumnWidth(c, width);
    }
    UpdateButtons();
}

void CDlgAbbr::UpdateButtons() {
    const ListButtons b = ListButtonState(size_t(m_ui->abbrList->RowCount()),
                                          size_t(m_ui->abbrList->selectedItems().size()),
                                          m_book.abbr.size());
    m_ui->newButton->setEnabled(b.newEntry);
    m_ui->editButton->setEnabled(b.edit);
    m_ui->copyButton->setEnabled(b.copy);
    m_ui->deleteButton->setEnabled(b.remove);
    m_ui->replaceButton->setEnabled(b.replace);
    m_ui->sortButton->setEnabled(b.sort);
    m_ui->importButton->setEnabled(m_book.loaded() && !m_book.abbr.empty());
    m_ui->registrationCountEdit->setText(QString::number(b.registrationCount));
}

std::vector<int> CDlgAbbr::SelectedNumbers() const {
    std::vector<int> numbers;
    const CSortListCtrl* list = m_ui->abbrList;
    for (int row = 0; row < list->RowCount(); ++row) {
        const int number = list->GetNumberIfSelected(row);
        if (number >= 0)
            numbers.push_back(number);
    }
    return numbers;
}

void CDlgAbbr::SayNotYetAvailable(const QString& function) {
    m_ui->noticeLabel->setText(tr("%1 is not available yet in this version.").arg(function));
    m_ui->noticeLabel->show();
    m_ui->abbrList->setFocus();
}

// The entry dialog for a new entry (lowest free number) plugs in here.
void CDlgAbbr::OnNew() {
    SayNotYetAvailable(tr("New"));
}

// One row: the entry dialog; several rows: the multi-edit dialog.
void CDlgAbbr::OnEdit() {
    if (SelectedNumbers().empty()) {
        ShowMessage(MessageCode::DialNotSelected);
        m_ui->abbrList->setFocus();
        return;
    }
    SayNotYetAvailable(tr("Edit"));
}

// The Select No. dialog plugs in here.
void CDlgAbbr::OnCopy() {
    SayNotYetAvailable(tr("Copy"));
}

void CDlgAbbr::OnDelete() {
    const std::vector<int> numbers = SelectedNumbers();
    CSortListCtrl* list = m_ui->abbrList;
    if (numbers.empty()) {
        ShowMessage(MessageCode::DialNotSelected);
        list->setFocus();
        return;
    }
    if (ShowMessage(MessageCode::ConfirmDelete) != kResultYes) {
        list->setFocus();
        return;
    }
    MarkEdited();
    m_ui->noticeLabel->hide();
    DeleteAbbrEntries(m_book, numbers, m_repaired);
    for (const int number : numbers)
        list->DeleteRowByNumber(number);
    UpdateButtons();
    list->setFocus();
}

// The replace dialog plugs in here.
void CDlgAbbr::OnReplace() {
    SayNotYetAvailable(tr("Replace"));
}

// The dialog "Sort the Dials" plugs in here.
void CDlgAbbr::OnSort() {
    SayNotYetAvailable(tr("Sort"));
}

// The import dialogs plug in here.
void CDlgAbbr::OnImport() {
    SayNotYetAvailable(tr("Import"));
}

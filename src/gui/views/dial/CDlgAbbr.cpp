#include "gui/views/dial/CDlgAbbr.h"

#include "core/book/AbbrList.h"
#include "core/book/EntryChecks.h"
#include "core/image/DeviceImage.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "gui/views/common/CDlgDialEntry.h"
#include "gui/views/dial/CDlgSelectNo.h"

#include "ui_CDlgAbbr.h"

using namespace dialmap;

CDlgAbbr::CDlgAbbr(const ViewServices& services, QWidget* parent)
    : DialListView(0, services, parent), m_ui(std::make_unique<Ui::CDlgAbbr>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("abbrView"));
    InitList({m_ui->abbrList, m_ui->titleLabel, m_ui->newButton, m_ui->editButton, m_ui->copyButton,
              m_ui->deleteButton, m_ui->replaceButton, m_ui->sortButton, m_ui->importButton,
              m_ui->registrationCountEdit});
}

CDlgAbbr::~CDlgAbbr() = default;

std::vector<ListColumn> CDlgAbbr::Columns(bool searchCharMode) const {
    return AbbrListColumns(Japanese(), searchCharMode);
}

size_t CDlgAbbr::Capacity() const {
    return m_book.abbr.size();
}

bool CDlgAbbr::HasRow(size_t index) const {
    return m_book.abbr[index].registered == 1;
}

QStringList CDlgAbbr::RowTexts(size_t index) const {
    QStringList texts;
    for (const std::string& text : AbbrRowTexts(m_book.abbr[index], Japanese(), RowStyle()))
        texts.push_back(ToUnicode(text));
    return texts;
}

std::vector<size_t> CDlgAbbr::DeleteEntries(const std::vector<int>& indexes) {
    DeleteAbbrEntries(m_book, indexes, m_repaired);
    return {indexes.begin(), indexes.end()};
}

// The entry dialog on a new entry at the lowest free number.
void CDlgAbbr::OnNew() {
    if (m_book.registeredAbbrCount() >= m_book.abbr.size())
        return Refuse(MessageCode::NoMoreRegistrations);
    OpenEntryDialog(-1);
}

// One row: the entry dialog; several rows: the multi-edit dialog.
void CDlgAbbr::OnEdit() {
    const std::vector<int> numbers = SelectedIndexes();
    if (numbers.empty())
        return Refuse(MessageCode::DialNotSelected);
    if (numbers.size() > 1)
        return EditSeveral(numbers);
    OpenEntryDialog(numbers.front());
}

// Opens the entry dialog on NUMBER (-1: a new entry); on OK the book holds the entry and its
// row shows it. An entry given another number leaves its old number free (lists that name the
// old number keep it).
void CDlgAbbr::OpenEntryDialog(int number) {
    BookStep step = BeginStep(number < 0 ? tr("New entry") : tr("Edit entry %1").arg(number));
    const std::optional<int> stored =
        CDlgDialEntry::EditEntry(this, EditContext(), EntryTwin::Abbr, number);
    if (!stored) {
        step.Cancel();
        return FocusList();
    }
    MarkEdited();
    if (number >= 0)
        RemoveRow(number);
    ShowRow(*stored);
}

// Copies the one selected entry to a free number chosen in Select No.
void CDlgAbbr::OnCopy() {
    const std::vector<int> numbers = SelectedIndexes();
    if (numbers.empty())
        return Refuse(MessageCode::DialNotSelected);
    if (numbers.size() > 1)
        return Refuse(MessageCode::SelectOnlyOne);
    const int source = numbers.front();
    if (source < 0 || size_t(source) >= m_book.abbr.size() ||
        m_book.abbr[size_t(source)].registered != 1)
        return Refuse(MessageCode::NotRegistered);
    if (m_book.registeredAbbrCount() >= m_book.abbr.size())
        return Refuse(MessageCode::MaxRegistered);
    CDlgSelectNo select(EntryTwin::Abbr, AbbrRegisteredFlags(m_book), Services().messages, this);
    if (select.exec() != QDialog::Accepted || select.chosenIndex() < 0)
        return FocusList();
    BookStep step = BeginStep(tr("Copy entry %1").arg(source));
    MarkEdited();
    if (CopyAbbrEntry(m_book, source, select.chosenIndex()))
        ShowRow(select.chosenIndex());
    FocusList();
}

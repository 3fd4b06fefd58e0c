/*
 * Supplies the book's dial records to the list base class and carries out New, Edit and Copy on
 * them. An index is a position in m_book.dials, counted from 0, while the step names shown to the
 * user add 1. New and Edit settle the kind, refuse what is not possible and meet in OpenByKind,
 * which runs the dialog inside a BookStep. A change that succeeds is followed by MarkEdited and
 * then the row updates; otherwise the step is cancelled.
 */
#include "gui/views/dial/CDlg1Tch.h"

#include "core/book/AbbrList.h"
#include "core/book/DialList.h"
#include "core/book/EntryChecks.h"
#include "core/image/DeviceImage.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "gui/views/common/CDlgDialEntry.h"
#include "gui/views/composite/CompositeDialogs.h"
#include "gui/views/dial/CDlgNewDial.h"
#include "gui/views/dial/CDlgSelectNo.h"

#include "ui_CDlg1Tch.h"

using namespace dialmap;

CDlg1Tch::CDlg1Tch(const ViewServices& services, QWidget* parent)
    : DialListView(1, services, parent), m_ui(std::make_unique<Ui::CDlg1Tch>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dialView"));
    // InitList receives the widgets themselves, so setupUi has to create them first.
    InitList({m_ui->dialList, m_ui->titleLabel, m_ui->newButton, m_ui->editButton, m_ui->copyButton,
              m_ui->deleteButton, m_ui->replaceButton, m_ui->sortButton, m_ui->importButton,
              m_ui->registrationCountEdit});
}

CDlg1Tch::~CDlg1Tch() = default;

std::vector<ListColumn> CDlg1Tch::Columns(bool searchCharMode) const {
    return DialListColumns(Japanese(), searchCharMode);
}

size_t CDlg1Tch::Capacity() const {
    // Counts record slots, used or not, because HasRow and the other row methods take a slot's
    // index and do not test its range.
    return m_book.dials.size();
}

bool CDlg1Tch::HasRow(size_t index) const {
    const DialWorkRecord& r = m_book.dials[index];
    // A carried record stays registered in the book but gets no row, so there can be fewer rows
    // than registered records.
    return r.registered == 1 && !r.carried;
}

QStringList CDlg1Tch::RowTexts(size_t index) const {
    QStringList texts;
    for (const std::string& text : DialRowTexts(m_book.dials[index], m_book, RowStyle()))
        texts.push_back(ToUnicode(text));
    return texts;
}

QString CDlg1Tch::RowIcon(size_t index) const {
    return ShowsGroupIcon(m_book.dials[index]) ? QStringLiteral("G") : QString();
}

// Group and program dials left without members go with their rows too.
std::vector<size_t> CDlg1Tch::DeleteEntries(const std::vector<int>& indexes) {
    return DeleteDialEntries(m_book, indexes, m_repaired);
}

void CDlg1Tch::OpenByKind(int kind, int index) {
    // The step opens before the dialog because the dialog's own store changes the book. Index 0 is
    // announced as dial 1.
    BookStep step = BeginStep(index < 0 ? tr("New dial") : tr("Edit dial %1").arg(index + 1));
    const int tagMode = Services().image.tagMode;
    std::optional<int> stored;
    if (DialogForKind(kind) == DialDialog::OneTouch)
        stored = CDlgDialEntry::EditEntry(this, EditContext(), EntryTwin::OneTouch, index);
    else
        stored =
            EditCompositeDial(this, m_book, ViewImage(), kind, index, tagMode, Services().messages);
    if (!stored) {
        step.Cancel();
        return FocusList();
    }
    MarkEdited();
    // A changed number leaves the old record free.
    if (index >= 0 && index != *stored)
        RemoveRow(index);
    // An entry moved from index 4 to index 9 has lost row 4 above and gets row 9 here. With an
    // unchanged index nothing is removed and the same row is shown again.
    ShowRow(*stored);
}

void CDlg1Tch::OnNew() {
    // No kind can be registered without a free number; entries the list does not show still
    // hold theirs.
    if (LowestFreeDial(m_book) < 0)
        return Refuse(MessageCode::NoMoreRegistrations);
    CDlgNewDial chooser(Services().image.profile.featureSwitches, this);
    if (chooser.exec() != QDialog::Accepted || chooser.chosenType() < 0)
        return;
    const int kind = chooser.chosenType();
    // The kind is known only once the chooser closes, so the limit on composite dials cannot be
    // tested together with the free number above.
    if (IsCompositeKind(kind) && CompositeLimitReached(m_book))
        return Refuse(MessageCode::MaxRegistered);
    OpenByKind(kind, -1);
}

// One row: the dialog of its kind; several rows: the multi-edit dialog.
void CDlg1Tch::OnEdit() {
    const std::vector<int> indexes = SelectedIndexes();
    if (indexes.empty())
        return Refuse(MessageCode::DialNotSelected);
    if (indexes.size() > 1)
        return EditSeveral(indexes);
    const int index = indexes.front();
    if (size_t(index) >= m_book.dials.size())
        return;
    const int32_t kind = m_book.dials[size_t(index)].kind;
    // The two tests answer differently: a kind without a dialog only returns the focus to the
    // list, while a kind that has one but is not edited in it brings up a message.
    if (DialogForKind(kind) == DialDialog::None)
        return FocusList();
    if (!EditsInDialog(kind))
        return Refuse(MessageCode::ProgramNotEditable);
    OpenByKind(kind, index);
}

void CDlg1Tch::OnCopy() {
    const std::vector<int> indexes = SelectedIndexes();
    if (indexes.empty())
        return Refuse(MessageCode::DialNotSelected);
    if (indexes.size() > 1)
        return Refuse(MessageCode::SelectOnlyOne);
    const int source = indexes.front();
    // The range test stands first so that the record is read only at a valid index.
    if (size_t(source) >= m_book.dials.size() || m_book.dials[size_t(source)].registered != 1)
        return Refuse(MessageCode::NotRegistered);
    if (LowestFreeDial(m_book) < 0)
        return Refuse(MessageCode::MaxRegistered);
    if (IsCompositeKind(m_book.dials[size_t(source)].kind) && CompositeLimitReached(m_book))
        return Refuse(MessageCode::MaxRegistered);
    CDlgSelectNo select(EntryTwin::OneTouch, DialRegisteredFlags(m_book), Services().messages,
                        this);
    if (select.exec() != QDialog::Accepted || select.chosenIndex() < 0)
        return FocusList();
    // Opened only after a target is chosen, so leaving Select No has no step to cancel.
    BookStep step = BeginStep(tr("Copy dial %1").arg(source + 1));
    if (!CopyDialEntry(m_book, source, select.chosenIndex())) {
        step.Cancel();
        return FocusList();
    }
    MarkEdited();
    ShowRow(select.chosenIndex());
    FocusList();
}

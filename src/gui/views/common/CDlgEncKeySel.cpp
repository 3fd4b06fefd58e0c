/*
 * Lists the encryption keys of a device image, lets the user change them and reports the chosen
 * number. All editing happens in m_keys, while m_loaded keeps the keys as they were read;
 * comparing the two decides whether accept() writes anything. A key is addressed by its record (a
 * position from 0), by its number (record plus firstNumber) or by its number text, and the helpers
 * convert between them. After an edit or a delete the list is rebuilt from m_keys and a row
 * selected again.
 */
#include "gui/views/common/CDlgEncKeySel.h"

#include "core/image/DeviceImage.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/platform/SecretText.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/common/CDlgEncKeyReg.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgEncKeySel.h"

#include <QPushButton>
#include <algorithm>

using namespace dialmap;

namespace {

QString Latin(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

// The image is held by reference and must outlive the dialog. An empty keysWritten is allowed;
// accept() then skips the call.
CDlgEncKeySel::CDlgEncKeySel(DeviceImage& image, const std::string& givenNumber,
                             std::function<void()> keysWritten, MessagePresenter* messages,
                             QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgEncKeySel>()), m_image(image),
      m_keysWritten(std::move(keysWritten)), m_messages(messages) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("encKeySelDialog"));
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    m_ui->buttonBox->button(QDialogButtonBox::Cancel)
        ->setObjectName(QStringLiteral("cancelButton"));
    LoadEncKeys(m_image, m_keys);
    // The snapshot has to be taken before any edit can touch m_keys, since keysChanged() compares
    // against it.
    m_loaded = m_keys.keys;

    m_ui->keyList->SetColumns(
        {{ToUnicode(Str(StrId::stEncryID)), 8}, {ToUnicode(Str(StrId::stEncryption)), 5}});
    m_ui->keyList->ShowSelectionAlways();
    FillList();
    // The given number's row; without one (opened from the menu) the first row. A number that
    // names no row selects nothing (OK then says so); the arrow keys start at the first row.
    if (const auto record = m_keys.recordOf(givenNumber))
        SelectRecord(*record);
    else if (m_keys.count() > 0 && givenNumber.empty())
        SelectRecord(0);
    else if (m_keys.count() > 0)
        m_ui->keyList->setCurrentItem(m_ui->keyList->topLevelItem(0), 0,
                                      QItemSelectionModel::NoUpdate);

    connect(m_ui->keyList, &QTreeWidget::itemSelectionChanged, this, &CDlgEncKeySel::UpdateButtons);
    connect(m_ui->keyList, &QTreeWidget::itemDoubleClicked, this, &CDlgEncKeySel::OnEdit);
    connect(m_ui->editButton, &QPushButton::clicked, this, &CDlgEncKeySel::OnEdit);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &CDlgEncKeySel::OnDelete);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgEncKeySel::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The initial selection was made before the signals were connected, and a number that names no
    // row never reaches SelectRecord(), so the button states are set once here.
    UpdateButtons();
    InstallHelpTopic(this, kDialogId);
}

CDlgEncKeySel::~CDlgEncKeySel() {
    for (std::string& key : m_loaded)
        WipeText(key);
}

// Turns a key number into a position in m_keys: with firstNumber 1, number 3 gives record 2. The
// subtraction is done in 64 bits so that it cannot overflow, and negative results are refused
// before the unsigned comparison, where they would look like huge values.
std::optional<size_t> CDlgEncKeySel::RecordOfNumber(int number) const {
    const int64_t record = int64_t(number) - m_keys.firstNumber;
    if (record < 0 || uint64_t(record) >= m_keys.count())
        return std::nullopt;
    return size_t(record);
}

// Signals are blocked so that removing the rows does not run UpdateButtons() on a half-built list.
// The selection is lost, so callers select a row afterwards. A record without a key gets only its
// number column.
void CDlgEncKeySel::FillList() {
    const QSignalBlocker block(m_ui->keyList);
    m_ui->keyList->DeleteAllRows();
    for (size_t i = 0; i < m_keys.count(); ++i) {
        QStringList texts{Latin(m_keys.numberText(i))};
        if (m_keys.registered(i))
            texts << Latin(MaskedKey(m_keys.keys[i]));
        m_ui->keyList->AddRow(int(i), texts);
    }
}

void CDlgEncKeySel::SelectRecord(size_t record) {
    m_ui->keyList->DeselectAll();
    m_ui->keyList->SelectRow(int(record));
    m_ui->keyList->scrollToItem(m_ui->keyList->topLevelItem(int(record)));
    UpdateButtons();
}

// Edit needs exactly one row, Delete at least one row that holds a key: with three rows selected
// and one of them registered, Edit is off and Delete is on. Rows are matched to records by the
// number text in their first column, not by their position.
void CDlgEncKeySel::UpdateButtons() {
    const auto selected = m_ui->keyList->selectedItems();
    m_ui->editButton->setEnabled(selected.size() == 1);
    bool anyRegistered = false;
    for (const QTreeWidgetItem* item : selected) {
        const auto record = m_keys.recordOf(item->text(0).toStdString());
        anyRegistered = anyRegistered || (record && m_keys.registered(*record));
    }
    m_ui->deleteButton->setEnabled(anyRegistered);
}

// A double click comes here without passing the Edit button, so its enabled state cannot be relied
// on and the selection is checked again: -1 means no row, -2 more than one.
void CDlgEncKeySel::OnEdit() {
    const int number = m_ui->keyList->GetSelectedNumber();
    if (number == -1) {
        ShowMessage(m_messages, MessageCode::DialNotSelected);
        return;
    }
    if (number == -2) {
        ShowMessage(m_messages, MessageCode::SelectOnlyOne);
        return;
    }
    const auto record = RecordOfNumber(number);
    if (!record)
        return;
    CDlgEncKeyReg dialog(Latin(m_keys.numberText(*record)), m_keys.keys[*record], m_keys.digits,
                         m_messages, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_keys.keys[*record] = dialog.key();
    FillList();
    SelectRecord(*record);
}

void CDlgEncKeySel::OnDelete() {
    const auto selected = m_ui->keyList->selectedItems();
    if (selected.isEmpty()) {
        ShowMessage(m_messages, MessageCode::DialNotSelected);
        return;
    }
    if (ShowMessage(m_messages, MessageCode::ConfirmDelete) != MessageAnswer::Yes)
        return;
    std::optional<size_t> last;
    // Keys are emptied, not removed, so the other records keep their numbers. This must finish
    // before FillList(), which removes the rows that the pointers in selected refer to. The
    // highest record is remembered for the new selection: deleting records 2, 5 and 3 selects 5.
    for (const QTreeWidgetItem* item : selected)
        if (const auto record = m_keys.recordOf(item->text(0).toStdString())) {
            m_keys.keys[*record].clear();
            last = std::max(last.value_or(0), *record);
        }
    FillList();
    if (last)
        SelectRecord(*last);
}

void CDlgEncKeySel::accept() {
    const int number = m_ui->keyList->GetSelectedNumber();
    // Covers both negative answers, no row and several rows.
    if (number < 0) {
        ShowMessage(m_messages, MessageCode::EncryptionKeyNumberNotRegistered);
        return;
    }
    const auto record = RecordOfNumber(number);
    if (!record) {
        ShowMessage(m_messages, MessageCode::EncryptionKeyNumberNotRegistered);
        return;
    }
    m_chosen = m_keys.numberText(*record);
    // The contents are compared, so a key changed and then typed back to its old value causes no
    // write. The image is written before the callback runs, so the callback finds the new keys in
    // it.
    if (keysChanged()) {
        WriteEncKeys(m_keys, m_image);
        if (m_keysWritten)
            m_keysWritten();
    }
    QDialog::accept();
}

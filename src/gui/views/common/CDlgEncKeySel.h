#pragma once

#include "core/book/EncKeyTable.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

namespace Ui {
class CDlgEncKeySel;
}
namespace dialmap {
class DeviceImage;
class MessagePresenter;
} // namespace dialmap

// Chooses an encryption key number and registers, changes or deletes keys (dialog 1554). The
// keys are read from the image when the dialog opens; Edit and Delete change only the dialog's
// copy. OK (exactly one row selected) writes the keys back into the image when one of them
// changed and then calls KEYS_WRITTEN, so the document knows it was modified; Cancel forgets the
// changes. Keys are shown masked, one asterisk a digit.
class CDlgEncKeySel : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1554;

    CDlgEncKeySel(dialmap::DeviceImage& image, const std::string& givenNumber,
                  std::function<void()> keysWritten, dialmap::MessagePresenter* messages,
                  QWidget* parent = nullptr);
    ~CDlgEncKeySel() override;

    // "%02d" of the chosen key number (after OK).
    const std::string& chosenNumber() const { return m_chosen; }
    const dialmap::EncKeyTable& keys() const { return m_keys; }
    bool keysChanged() const { return m_keys.keys != m_loaded; }

    void accept() override;

private:
    std::optional<size_t> RecordOfNumber(int number) const;
    void FillList();
    void SelectRecord(size_t record);
    void UpdateButtons();
    void OnEdit();
    void OnDelete();

    std::unique_ptr<Ui::CDlgEncKeySel> m_ui;
    dialmap::DeviceImage& m_image;
    std::function<void()> m_keysWritten;
    dialmap::MessagePresenter* m_messages;
    dialmap::EncKeyTable m_keys;
    std::vector<std::string> m_loaded;
    std::string m_chosen;
};

#pragma once

#include "core/book/EntryChecks.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;
namespace dialmap {
class MessagePresenter;
}
namespace Ui {
class CDlgDialDetail;
}

// The detail dialog of an entry (1557 for abbreviated entries, 1555 for one-touch dials): the
// dial mode and the strings of encryption and subaddress transmission. OK checks the mode's
// strings and empties the others; Cancel changes nothing.
class CDlgDialDetail : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAbbrDialogId = 1557;
    static constexpr int kOneTouchDialogId = 1555;

    // Answers the chosen key number ("%02d") for the current one, or nothing on Cancel.
    using KeyChooser =
        std::function<std::optional<std::string>(QWidget* parent, const std::string& current)>;

    CDlgDialDetail(int dialogId, const dialmap::DialDetail& detail,
                   const dialmap::EncKeyRange& keys, dialmap::MessagePresenter* messages = nullptr,
                   QWidget* parent = nullptr);
    ~CDlgDialDetail() override;

    const dialmap::DialDetail& detail() const { return m_detail; }
    // The "..." button opens CHOOSER; without one it stays disabled.
    void setKeyChooser(KeyChooser chooser);

    void accept() override;

private:
    void SetMode(int mode);
    void ChooseKey();
    QLineEdit* EditOf(dialmap::EntryField field) const;

    std::unique_ptr<Ui::CDlgDialDetail> m_ui;
    dialmap::DialDetail m_detail;
    dialmap::EncKeyRange m_keys;
    dialmap::MessagePresenter* m_messages;
    KeyChooser m_keyChooser;
};

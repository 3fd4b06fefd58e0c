#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class CDlgPassword;
}

// The administrator password dialog (153): the device address read-only when the caller gives
// one, otherwise an editable list of the recent names; the password with hidden characters, 15
// at most, and no more bytes than the device's request block holds (a keystroke beyond is
// refused with a hint).
class CDlgPassword : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 153;
    // The password bytes the request block holds (its field of 16 ends with a zero byte).
    static constexpr size_t kMaxPasswordBytes = 15;

    explicit CDlgPassword(const QString& address, QWidget* parent = nullptr);
    ~CDlgPassword() override;

    QString address() const;
    // The password in interface code-page bytes; the field is emptied by taking it.
    std::string takePassword();

private:
    void ShowRefusal(bool tooLong);

    std::unique_ptr<Ui::CDlgPassword> ui;
};

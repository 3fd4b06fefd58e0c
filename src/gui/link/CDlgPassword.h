#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class CDlgPassword;
}

// The administrator password dialog (153): the device address read-only when the caller gives
// one, otherwise an editable list of the recent names; the password with hidden characters, 15
// at most.
class CDlgPassword : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 153;

    explicit CDlgPassword(const QString& address, QWidget* parent = nullptr);
    ~CDlgPassword() override;

    QString address() const;
    // The password in interface code-page bytes; the field is emptied by taking it.
    std::string takePassword();

private:
    std::unique_ptr<Ui::CDlgPassword> ui;
};

#pragma once

#include "core/book/DestinationPicker.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgInputFaxNo;
}
namespace dialmap {
class MessagePresenter;
}

// The typed-number dialog (1527) of the destination picker: a fax number, and in subaddress mode
// the subaddress and its password.
class CDlgInputFaxNo : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1527;

    // FAX_NUMBER_DIGITS: the device's fax-number field, one digit of it kept for the end mark.
    CDlgInputFaxNo(int faxNumberDigits, dialmap::MessagePresenter* messages,
                   QWidget* parent = nullptr);
    ~CDlgInputFaxNo() override;

    // Interface code-page bytes; the subaddress and password are empty in normal mode.
    dialmap::TypedNumber values() const;

    void accept() override;

private:
    void showMode();

    std::unique_ptr<Ui::CDlgInputFaxNo> ui;
    dialmap::MessagePresenter* m_messages;
};

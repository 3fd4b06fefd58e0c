#pragma once

#include "core/book/RelayBox.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgRelayBox;
}
namespace dialmap {
class BoxBook;
class MessagePresenter;
} // namespace dialmap

// Registers or changes one subaddress relay box (dialog 1538): subaddress, password, the
// destinations, print here and the report return address. Works on a copy of the fields; the
// view stores fields() when the dialog closes with OK.
class CDlgRelayBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1538;

    // ABBREVIATED_TAB: the picker offers the device's abbreviated dials.
    CDlgRelayBox(const dialmap::BoxBook& boxes, size_t box, const dialmap::RelayBoxFields& fields,
                 bool abbreviatedTab, dialmap::MessagePresenter* messages,
                 QWidget* parent = nullptr);
    ~CDlgRelayBox() override;

    // The fields as shown; after an accepted OK, as they are to be stored.
    dialmap::RelayBoxFields fields() const;
    void accept() override;

private:
    std::unique_ptr<Ui::CDlgRelayBox> m_ui;
    const dialmap::BoxBook& m_boxes;
    size_t m_box;
    dialmap::MessagePresenter* m_messages;
    std::unique_ptr<dialmap::RelayBoxFields> m_accepted;
};

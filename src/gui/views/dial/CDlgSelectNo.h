#pragma once

#include "core/book/EntryChecks.h"

#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

namespace dialmap {
class MessagePresenter;
}
namespace Ui {
class CDlgSelectNo;
}

// Select No. (1511): the free numbers of a kind, ascending and without leading zeros; OK
// answers the chosen index (number less the kind's first number).
class CDlgSelectNo : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1511;

    CDlgSelectNo(dialmap::EntryTwin kind, std::vector<int32_t> registered,
                 dialmap::MessagePresenter* messages = nullptr, QWidget* parent = nullptr);
    ~CDlgSelectNo() override;

    int chosenIndex() const { return m_index; }
    void accept() override;

private:
    std::unique_ptr<Ui::CDlgSelectNo> m_ui;
    dialmap::EntryTwin m_kind;
    std::vector<int32_t> m_registered;
    dialmap::MessagePresenter* m_messages;
    int m_index = -1;
};

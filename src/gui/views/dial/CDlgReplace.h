#pragma once

#include "core/book/BulkEdit.h"

#include <QDialog>
#include <memory>

class QLineEdit;
namespace dialmap {
class MessagePresenter;
}
namespace Ui {
class CDlgReplace;
}

// "Replace the letter String" (1552): for each ticked field a search text and its replacement.
// OK refuses a ticked field without its search text (and, but for the name, its replacement).
class CDlgReplace : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1552;

    CDlgReplace(int nameBytes, int faxDigits, dialmap::MessagePresenter* messages = nullptr,
                QWidget* parent = nullptr);
    ~CDlgReplace() override;

    const dialmap::ReplaceRequest& request() const { return m_request; }
    void accept() override;

private:
    void UpdateEnabling();
    QLineEdit* EditOf(dialmap::ReplaceFault fault) const;

    std::unique_ptr<Ui::CDlgReplace> m_ui;
    dialmap::ReplaceRequest m_request;
    dialmap::MessagePresenter* m_messages;
};

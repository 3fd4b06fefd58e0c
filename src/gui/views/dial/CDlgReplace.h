#pragma once

#include "core/book/BulkEdit.h"
#include "core/rules/InputRules.h"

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

    // NAMERULE: the device's rule for the name fields.
    CDlgReplace(int nameBytes, int faxDigits, dialmap::NameRule nameRule,
                dialmap::MessagePresenter* messages = nullptr, QWidget* parent = nullptr);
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

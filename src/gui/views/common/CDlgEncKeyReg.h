#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace dialmap {
class MessagePresenter;
}
namespace Ui {
class CDlgEncKeyReg;
}

// Types one encryption key (dialog 1520): exactly `digits` hexadecimal digits, shown masked.
// OK with a key of another length says message 4 and stays open.
class CDlgEncKeyReg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1520;

    CDlgEncKeyReg(const QString& numberText, const std::string& key, int digits,
                  dialmap::MessagePresenter* messages, QWidget* parent = nullptr);
    ~CDlgEncKeyReg() override;

    // The key typed (upper-case hexadecimal digits).
    std::string key() const;

    void accept() override;

private:
    std::unique_ptr<Ui::CDlgEncKeyReg> m_ui;
    int m_digits;
    dialmap::MessagePresenter* m_messages;
};

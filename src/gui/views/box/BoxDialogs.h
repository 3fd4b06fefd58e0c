#pragma once

#include "core/book/BoxBook.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class CDlgConfBoxReg;
class CDlgEncBox;
} // namespace Ui
namespace dialmap {
class DeviceImage;
class MessagePresenter;
} // namespace dialmap

// Registers or changes one subaddress confidential box (dialog 1480). OK checks the lengths and
// that no box of any kind already answers to the subaddress.
class CDlgConfBoxReg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1480;

    CDlgConfBoxReg(const dialmap::BoxBook& boxes, size_t box, const dialmap::ConfBoxFields& fields,
                   dialmap::MessagePresenter* messages, QWidget* parent = nullptr);
    ~CDlgConfBoxReg() override;

    dialmap::ConfBoxFields fields() const;
    void accept() override;

private:
    std::unique_ptr<Ui::CDlgConfBoxReg> m_ui;
    const dialmap::BoxBook& m_boxes;
    size_t m_box;
    dialmap::MessagePresenter* m_messages;
};

// Registers or changes one encryption box (dialog 1481). "..." opens the key selection, which
// writes the keys into IMAGE on its OK and then calls KEYS_WRITTEN.
class CDlgEncBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1481;

    CDlgEncBox(const dialmap::BoxBook& boxes, size_t box, const dialmap::EncBoxFields& fields,
               dialmap::DeviceImage& image, std::function<void()> keysWritten,
               dialmap::MessagePresenter* messages, QWidget* parent = nullptr);
    ~CDlgEncBox() override;

    dialmap::EncBoxFields fields() const;
    void accept() override;

private:
    void OnChooseKey();

    std::unique_ptr<Ui::CDlgEncBox> m_ui;
    const dialmap::BoxBook& m_boxes;
    size_t m_box;
    dialmap::DeviceImage& m_image;
    std::function<void()> m_keysWritten;
    dialmap::MessagePresenter* m_messages;
};

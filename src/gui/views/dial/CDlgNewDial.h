#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Ui {
class CDlgNewDial;
}

// New Dial Registration (131): the dial types the device's feature switches offer, in table
// order; OK or a double click answers the table row of the chosen type.
class CDlgNewDial : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 131;

    explicit CDlgNewDial(std::span<const int32_t> featureSwitches, QWidget* parent = nullptr);
    ~CDlgNewDial() override;

    // The q_1tchfunc row of the chosen type; -1 before OK.
    int chosenType() const { return m_type; }
    void accept() override;

private:
    std::unique_ptr<Ui::CDlgNewDial> m_ui;
    std::vector<int> m_rows;
    int m_type = -1;
};

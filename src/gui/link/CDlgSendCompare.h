#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgSendCompare;
}
namespace dialmap {
struct ImageDiff;
}
class QPushButton;

// What a send will change on the device: one row per added, removed or changed entry, its
// fields below it, with Send and Cancel. The check box says whether sends of this kind compare
// first; the caller stores it.
class CDlgSendCompare : public QDialog {
    Q_OBJECT
public:
    CDlgSendCompare(const dialmap::ImageDiff& diff, bool sendAll, bool compareChecked, int codePage,
                    QWidget* parent = nullptr);
    ~CDlgSendCompare() override;

    bool compareChecked() const;

private:
    void Fill(const dialmap::ImageDiff& diff, int codePage);

    std::unique_ptr<Ui::CDlgSendCompare> ui;
};

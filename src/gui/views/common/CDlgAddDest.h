#pragma once

#include "core/book/DestinationPicker.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgAddDest;
}

// The destination picker (162): the entries that may be added on the left, by tab, and a copy of
// the opener's destination list on the right. Add>> and New Fax No. add to the copy; the opener
// takes list() back only when the picker closes with OK.
class CDlgAddDest : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 162;

    CDlgAddDest(const dialmap::DialBook& book, int purpose, bool abbreviatedTab,
                const dialmap::DestinationList& list, const dialmap::ListCapacity& capacity,
                dialmap::MessagePresenter* messages, QWidget* parent = nullptr);
    ~CDlgAddDest() override;

    const dialmap::DestinationList& list() const { return picker_.list(); }
    dialmap::PickerTab currentTab() const;
    void showTab(int index);

public slots:
    void addSelected();
    void addFaxNumber();

private:
    void fillCandidates();
    void showAdded(int added);

    std::unique_ptr<Ui::CDlgAddDest> ui;
    dialmap::DestinationPicker picker_;
    dialmap::MessagePresenter* messages_;
};

#pragma once

#include "gui/views/dial/DialListView.h"

#include <memory>

namespace Ui {
class CDlgAbbr;
}

// The abbreviated dial list (tree entry 12, dialog 1035): one row per registered abbreviated
// entry, numbered from 0000. New, Edit (one entry) and Copy open the entry dialogs.
class CDlgAbbr : public DialListView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 12;
    static constexpr int kDialogId = 1035;

    explicit CDlgAbbr(const ViewServices& services, QWidget* parent = nullptr);
    ~CDlgAbbr() override;

protected:
    std::vector<dialmap::ListColumn> Columns(bool searchCharMode) const override;
    size_t Capacity() const override;
    bool HasRow(size_t index) const override;
    QStringList RowTexts(size_t index) const override;
    std::vector<size_t> DeleteEntries(const std::vector<int>& indexes) override;

    void OnNew() override;
    void OnEdit() override;
    void OnCopy() override;

private:
    void OpenEntryDialog(int number);

    std::unique_ptr<Ui::CDlgAbbr> m_ui;
};

#pragma once

#include <optional>
#include <string>

#include "core/book/BoxBook.h"
#include "gui/shell/FormView.h"

#include <memory>
#include <vector>

namespace Ui {
class CDlgConfBox;
}

// The box screen (tree entry 14, dialog 1522): one tab per kind of box (subaddress confidential,
// encryption, subaddress relay), a row for every box number of the kind, Edit and Delete. Fill
// takes working copies from the image; Apply writes them back.
class CDlgConfBox : public FormView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 14;
    static constexpr int kDialogId = 1522;

    explicit CDlgConfBox(const ViewServices& services, QWidget* parent = nullptr);
    ~CDlgConfBox() override;

    void Fill() override;
    int Apply() override;
    void ReleaseEditArrays() override;

    dialmap::BoxKind CurrentKind() const { return m_kind; }
    void ShowKind(dialmap::BoxKind kind);
    const dialmap::BoxBook& Boxes() const { return m_boxes; }

    void OnEdit();
    void OnDelete();

private:
    // The working copies into the image (apply, and around every undoable operation).
    void WriteBack();
    void FillRows();
    void SetRow(size_t box);
    void SelectBox(size_t box);
    std::vector<size_t> SelectedBoxes() const;
    void UpdateButtons();
    void UpdateRelayDetails();
    void KeysWritten();
    void EditRelayBox(size_t box);

    // Rows below the top row kept in view after a relay box is stored.
    static constexpr int kRowsKeptInView = 16;

    std::unique_ptr<Ui::CDlgConfBox> m_ui;
    dialmap::BoxBook m_boxes;
    dialmap::BoxKind m_kind = dialmap::BoxKind::Confidential;
    bool m_loaded = false;
};

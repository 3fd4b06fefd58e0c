#pragma once

#include "core/navigation/Navigation.h"

#include <QWidget>
#include <array>

class CMenuFormPane;
class FrameDocument;
class QTreeWidget;
class QTreeWidgetItem;

// The left pane: the navigation tree. Choosing an entry first writes the edits of the view on
// screen back into the image; when the view refuses, the old entry stays selected.
class CMenuTreePane : public QWidget {
    Q_OBJECT
public:
    // DOCUMENT tells whether the view on screen has pending edits; without one it has none.
    CMenuTreePane(CMenuFormPane* formPane, const FrameDocument* document,
                  QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    CMenuFormPane* formPane() const { return m_formPane; }

    // Builds the tree from the titles and the received items, then selects the start page.
    void RebuildTree(const dialmap::NavigationTexts& texts, const dialmap::ItemReceived& received);
    // Opens the device-information and address-book folders.
    void ExpandFolders();
    // Settles pending edits and, when that succeeds, selects the entry and switches the view.
    void SelectEntry(int index);
    // Writes the edits of the view on screen back into the image: 0, or -1 when it refused.
    int SettlePendingEdits();

    // The tree item of an entry, or null when the entry is not shown.
    QTreeWidgetItem* TreeItem(int index) const;

private:
    void OnCurrentItemChanged(QTreeWidgetItem* current);
    // Current and selected: the entry of the view on screen.
    void SelectViewOnScreen();
    int IndexOfItem(const QTreeWidgetItem* item) const;
    void UpdateIcons();
    void FollowViewOnScreen();

    QTreeWidget* m_tree;
    CMenuFormPane* m_formPane;
    const FrameDocument* m_document;
    std::array<QTreeWidgetItem*, dialmap::kTreeSlotCount> m_treeItems{};
    bool m_settingSelection = false;
};

#include "gui/frame/CMenuTreePane.h"

#include "core/platform/CodePage.h"
#include "gui/frame/CMenuFormPane.h"
#include "gui/shell/FormView.h"
#include "gui/shell/FrameDocument.h"
#include "gui/widgets/UiResources.h"

#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace dialmap;

namespace {

// A position outside the list gives an empty icon, so such a row simply has none.
QIcon IconAt(int position) {
    const QList<QIcon>& icons = ui::IconListA();
    return position >= 0 && position < icons.size() ? icons[position] : QIcon();
}

// The two roles after this one hold the icon positions of a row: +1 for the normal icon, +2 for
// the one shown while the row is current.
constexpr int kEntryRole = Qt::UserRole;

} // namespace

CMenuTreePane::CMenuTreePane(CMenuFormPane* formPane, const FrameDocument* document,
                             QWidget* parent)
    : QWidget(parent), m_tree(new QTreeWidget(this)), m_formPane(formPane), m_document(document) {
    setObjectName(QStringLiteral("treePane"));
    m_tree->setObjectName(QStringLiteral("navigationTree"));
    m_tree->setAccessibleName(tr("Data items"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tree->setUniformRowHeights(true);
    // The selection stays as visible as with the focus.
    QPalette p = m_tree->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    m_tree->setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CMenuTreePane::OnCurrentItemChanged);
}

QTreeWidgetItem* CMenuTreePane::TreeItem(int index) const {
    return index >= 0 && index < kTreeSlotCount ? m_treeItems[index] : nullptr;
}

int CMenuTreePane::IndexOfItem(const QTreeWidgetItem* item) const {
    if (!item)
        return -1;
    for (int index = 0; index < kTreeSlotCount; ++index)
        if (m_treeItems[index] == item)
            return index;
    return -1;
}

// The old pointers are dropped before clear() deletes their items, and the flag keeps the
// selection changes caused by clearing from switching views.
void CMenuTreePane::RebuildTree(const NavigationTexts& texts, const ItemReceived& received) {
    m_settingSelection = true;
    m_treeItems.fill(nullptr);
    m_tree->clear();
    m_settingSelection = false;

    for (const TreeNode& node : BuildNavigationTree(texts, received)) {
        // A parent has to come before its children in the list: its slot would still be null
        // otherwise, and the child would land at the top level.
        QTreeWidgetItem* parentItem = node.parent >= 0 ? m_treeItems[node.parent] : nullptr;
        auto* item = new QTreeWidgetItem(QStringList(ToUnicode(node.title)));
        item->setData(0, kEntryRole, node.index);
        item->setData(0, Qt::UserRole + 1, node.icon);
        item->setData(0, Qt::UserRole + 2, node.selectedIcon);
        item->setIcon(0, IconAt(node.icon));
        if (parentItem)
            parentItem->addChild(item);
        else
            m_tree->addTopLevelItem(item);
        m_treeItems[node.index] = item;
        m_formPane->SetPlaceholderTitle(node.index, ToUnicode(node.title));
    }
    SelectEntry(entry::kStartPage);
    ExpandFolders();
}

void CMenuTreePane::ExpandFolders() {
    for (int folder : {entry::kSettingsFolder, entry::kAddressFolder})
        if (QTreeWidgetItem* item = TreeItem(folder))
            item->setExpanded(true);
}

// When the view on screen refuses its edits, neither tree nor pane changes. An entry without a row
// still has its view switched; only the tree selection is left alone.
void CMenuTreePane::SelectEntry(int index) {
    if (SettlePendingEdits() != 0)
        return;
    m_settingSelection = true;
    if (QTreeWidgetItem* item = TreeItem(index))
        m_tree->setCurrentItem(item);
    m_settingSelection = false;
    UpdateIcons();
    m_formPane->SwitchView(index);
    FollowViewOnScreen();
}

// Gives 0 as well when there is nothing to write: no document, no edits reported, or an entry that
// does not apply edits. Callers take any other value as a refusal and stop.
int CMenuTreePane::SettlePendingEdits() {
    if (!m_document || m_document->ViewEdited() != 1)
        return 0;
    const int onScreen = m_formPane->currentIndex();
    if (!EntryAppliesEdits(onScreen))
        return 0;
    FormView* view = m_formPane->View(ViewOfEntry(onScreen));
    return view ? view->Apply() : 0;
}

void CMenuTreePane::OnCurrentItemChanged(QTreeWidgetItem* current) {
    if (m_settingSelection || !current)
        return;
    if (SettlePendingEdits() != 0) {
        // The view refused to be left: the tree goes back to it. A mouse click selects its row
        // after this signal, so the selection is put back once more when the click is done.
        SelectViewOnScreen();
        QTimer::singleShot(0, this, &CMenuTreePane::SelectViewOnScreen);
        return;
    }
    UpdateIcons();
    const int index = IndexOfItem(current);
    // A row that is not in m_treeItems is passed on as entry 0.
    m_formPane->SwitchView(index >= 0 ? index : 0);
    FollowViewOnScreen();
    // Puts the keyboard focus back on the tree, so that the arrow keys go on moving through its
    // rows after the switch.
    m_tree->setFocus();
}

void CMenuTreePane::UpdateIcons() {
    QTreeWidgetItem* current = m_tree->currentItem();
    for (QTreeWidgetItem* item : m_treeItems) {
        if (!item)
            continue;
        const int role = item == current ? Qt::UserRole + 2 : Qt::UserRole + 1;
        item->setIcon(0, IconAt(item->data(0, role).toInt()));
    }
}

// The current row and the selected row can differ after a refused click, so the selection is
// cleared and set explicitly as well.
void CMenuTreePane::SelectViewOnScreen() {
    QTreeWidgetItem* onScreen = TreeItem(m_formPane->currentIndex());
    if (!onScreen)
        return;
    m_settingSelection = true;
    m_tree->setCurrentItem(onScreen);
    m_tree->clearSelection();
    onScreen->setSelected(true);
    m_settingSelection = false;
    UpdateIcons();
}

// An entry without a view of its own (the encryption keys) leaves the view on screen; the tree
// goes back to that view's entry.
void CMenuTreePane::FollowViewOnScreen() {
    QTreeWidgetItem* onScreen = TreeItem(m_formPane->currentIndex());
    // Nothing to do when the entry on screen has no row or its row is already current, which is
    // the case after an ordinary switch.
    if (!onScreen || m_tree->currentItem() == onScreen)
        return;
    m_settingSelection = true;
    m_tree->setCurrentItem(onScreen);
    m_settingSelection = false;
    UpdateIcons();
}

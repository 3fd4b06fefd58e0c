#include "gui/views/check/WhereUsedAction.h"

#include "core/book/DialBook.h"
#include "core/book/WhereUsed.h"
#include "gui/views/check/CDlgBookList.h"
#include "gui/views/check/CheckTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QShortcut>
#include <QTreeWidget>

using namespace dialmap;

namespace {

// The texts of this file, in the translation context "WhereUsed" (lupdate reads X::tr).
struct WhereUsedText {
    Q_DECLARE_TR_FUNCTIONS(WhereUsed)
};

void ShowWhereUsed(QWidget* owner, const DialBook& book, const EntryRef& entry,
                   EntrySelector* navigation) {
    std::vector<CDlgBookList::Row> rows;
    const std::vector<EntryUse> uses = WhereUsed(book, entry);
    // Each row describes the user of the entry, not the entry itself, so opening a row leads to
    // the list that holds the reference.
    for (const EntryUse& use : uses)
        rows.push_back({checktext::EntryText(book, use.user), checktext::UseText(use.kind),
                        checktext::TreeEntryOf(use.user), checktext::ListIndexOf(use.user)});
    const QString name = checktext::EntryText(book, entry);
    const QString summary =
        uses.empty()
            ? WhereUsedText::tr("No list refers to %1.").arg(name)
            : WhereUsedText::tr("%n list(s) refer to %1:", nullptr, int(uses.size())).arg(name);
    CDlgBookList dialog(WhereUsedText::tr("Where Used"), summary,
                        {WhereUsedText::tr("List"), WhereUsedText::tr("Use")}, rows, navigation,
                        owner);
    dialog.setObjectName(QStringLiteral("whereUsedDialog"));
    dialog.exec();
}

} // namespace

void AddWhereUsedAction(QTreeWidget* list, const DialBook& book,
                        std::function<std::optional<EntryRef>()> selected,
                        EntrySelector* navigation) {
    auto* action = new QAction(WhereUsedText::tr("&Where Used..."), list);
    action->setObjectName(QStringLiteral("whereUsedAction"));
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    list->addAction(action);
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, action,
                     [action, selected] { action->setEnabled(selected().has_value()); });
    action->setEnabled(selected().has_value());
    // Shift+F10 opens the list's menu as the menu key does, at the current row.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), list, nullptr, nullptr,
                                  Qt::WidgetShortcut);
    QObject::connect(menuKey, &QShortcut::activated, list, [list] {
        const QTreeWidgetItem* item = list->currentItem();
        const QPoint at = item ? list->visualItemRect(item).bottomLeft() : QPoint();
        QMenu::exec(list->actions(), list->viewport()->mapToGlobal(at), nullptr, list);
    });
    QObject::connect(action, &QAction::triggered, list, [list, &book, selected, navigation] {
        if (const auto entry = selected())
            ShowWhereUsed(list->window(), book, *entry, navigation);
    });
}

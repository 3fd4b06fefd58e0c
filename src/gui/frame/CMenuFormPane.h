#pragma once

#include "gui/shell/ViewServices.h"

#include <QWidget>
#include <map>
#include <optional>

class EntrySelector;
class FormView;
class FormViewRegistry;
class QStackedLayout;

// The right pane: owns one view per entry of its table and shows one at a time.
class CMenuFormPane : public QWidget {
    Q_OBJECT
public:
    // Creates the registered views (with NAVIGATION added to their services) and placeholders
    // for the other entries of the tree; without a registry, placeholders only.
    explicit CMenuFormPane(const FormViewRegistry* views = nullptr,
                           EntrySelector* navigation = nullptr, QWidget* parent = nullptr);

    // Entry index of the view on screen.
    int currentIndex() const { return m_currentIndex; }
    FormView* CurrentView() const;
    // The view of an entry (1, 4, 6, 10, 12, 13, 14, 18 and the registered ones), or null.
    FormView* View(int entryIndex) const;
    // Replaces the view of an entry (the pane takes ownership).
    void SetView(int entryIndex, FormView* view);

    // Releases every view's working copies, fills the view of the index and shows it. An index
    // without a view changes nothing (the view on screen keeps its copies); one with a
    // registered action runs it over the view on screen.
    void SwitchView(int index);

    // The width the pane needs for the widest list of its views (FormView::WidthForContent).
    int WidthForContent() const;

    // Titles of the placeholder views (the tree titles).
    void SetPlaceholderTitle(int entryIndex, const QString& title);

signals:
    void viewSwitched(int index);
    // A view's report of what an operation did, for the status bar.
    void statusText(const QString& text);

private:
    std::map<int, FormView*> m_views;
    const FormViewRegistry* m_registry = nullptr;
    std::optional<ViewServices> m_services; // of the registered views and actions
    QStackedLayout* m_stack;
    int m_currentIndex = 1;
};

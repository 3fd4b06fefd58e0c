#pragma once

#include "gui/shell/ViewServices.h"

#include <functional>
#include <map>
#include <vector>

class FormView;
class QWidget;

// The form views of the right pane, by entry index. The composition root registers each view
// with one call; the form pane creates one instance of every registered view, handing it the
// services, and a placeholder for the entries of the tree nobody registered.
//
//     views.Add<CDlgOwnInfo>();   // a view class with kEntryIndex and (ViewServices, parent)
class FormViewRegistry {
public:
    using Factory = std::function<FormView*(const ViewServices& services, QWidget* parent)>;

    explicit FormViewRegistry(const ViewServices& services) : m_services(services) {}

    void Register(int entryIndex, Factory factory);
    template <class View> void Add() {
        Register(View::kEntryIndex, [](const ViewServices& services, QWidget* parent) -> FormView* {
            return new View(services, parent);
        });
    }

    // An entry that opens a dialog over the view on screen instead of showing a view of its own
    // (the encryption keys): the form pane runs the action and nothing switches.
    using Action = std::function<void(const ViewServices& services, QWidget* parent)>;
    void RegisterAction(int entryIndex, Action action);
    Action FindAction(int entryIndex) const;

    // The factory of an entry; empty when none is registered.
    Factory Find(int entryIndex) const;
    std::vector<int> Entries() const;
    // The services every view gets (the pane adds the navigation).
    const ViewServices& Services() const { return m_services; }

private:
    ViewServices m_services;
    std::map<int, Factory> m_factories;
    std::map<int, Action> m_actions;
};

/*
 * Keeps two maps keyed by entry index, one of view factories and one of actions; a later
 * registration replaces the earlier one, an empty function removes it, and looking up an unknown
 * entry yields an empty function.
 */
#include "gui/shell/FormViewRegistry.h"

void FormViewRegistry::Register(int entryIndex, Factory factory) {
    if (factory)
        m_factories[entryIndex] = std::move(factory);
    else
        m_factories.erase(entryIndex);
}

FormViewRegistry::Factory FormViewRegistry::Find(int entryIndex) const {
    const auto it = m_factories.find(entryIndex);
    return it == m_factories.end() ? Factory() : it->second;
}

std::vector<int> FormViewRegistry::Entries() const {
    std::vector<int> entries;
    // The map iterates in key order, so the entries come out ascending without a sort.
    for (const auto& [entryIndex, factory] : m_factories)
        entries.push_back(entryIndex);
    return entries;
}

void FormViewRegistry::RegisterAction(int entryIndex, Action action) {
    if (action)
        m_actions[entryIndex] = std::move(action);
    else
        m_actions.erase(entryIndex);
}

FormViewRegistry::Action FormViewRegistry::FindAction(int entryIndex) const {
    const auto it = m_actions.find(entryIndex);
    return it == m_actions.end() ? Action() : it->second;
}

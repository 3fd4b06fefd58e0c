/*
 * Undo and redo rest on full copies of item bytes, not on inverse operations. UndoScope copies the
 * watched items when it opens; at its end Record copies them again and stores the pairs that
 * differ. Steps sit in one deque, where m_position parts the done steps from the undone ones, and
 * m_saved holds the position that matches the saved data, or nothing once that state is out of
 * reach. Undo and Redo check that a step fits the image before Put writes it.
 */
#include "core/document/UndoHistory.h"

#include <algorithm>

namespace dialmap {

const std::set<int>& UndoHistory::AddressBookItems() {
    static const std::set<int> items{IMG_ABBR,     IMG_DIAL,      IMG_ENC_BOX,
                                     IMG_CONF_BOX, IMG_RELAY_BOX, IMG_ENC_KEY};
    return items;
}

UndoHistory::UndoHistory(DeviceImage& image, QObject* parent) : QObject(parent), m_image(image) {}

QString UndoHistory::UndoName() const {
    return CanUndo() ? m_steps[m_position - 1].name : QString();
}

QString UndoHistory::RedoName() const {
    return CanRedo() ? m_steps[m_position].name : QString();
}

// The set is walked in ascending order, so two calls with the same ids give lists that match index
// by index; Record and Cancel rely on this. The ids index the image's items unchecked, so the
// image must have its items.
ImageParts UndoHistory::Take(const std::set<int>& ids) const {
    ImageParts parts;
    for (const int id : ids) {
        const ItemSlot& slot = m_image.items[size_t(id)];
        parts.items.push_back({id, slot.storage, slot.received, slot.toSend});
    }
    // Entry values and repaired marks are copied whole, whatever ids were asked for.
    parts.entryValues = m_image.entryValues;
    parts.repairedItems = m_image.repairedItems;
    return parts;
}

// A step fits the image when every item it restores has storage of the same size: a step taken
// on other storage (the data was replaced without clearing the history) is never written.
bool UndoHistory::Fits(const ImageParts& parts) const {
    if (!m_image.hasItems() || parts.entryValues.size() != m_image.entryValues.size())
        return false;
    return std::all_of(parts.items.begin(), parts.items.end(), [this](const ImageParts::Item& i) {
        return i.storage.size() == m_image.items[size_t(i.id)].storage.size();
    });
}

// Writes into the existing storage without resizing it, so Fits must have answered true first.
void UndoHistory::Put(const ImageParts& parts) {
    for (const ImageParts::Item& i : parts.items) {
        ItemSlot& slot = m_image.items[size_t(i.id)];
        std::copy(i.storage.begin(), i.storage.end(), slot.storage.begin());
        slot.received = i.received;
        slot.toSend = i.toSend;
    }
    m_image.entryValues = parts.entryValues;
    m_image.repairedItems = parts.repairedItems;
}

bool UndoHistory::Undo() {
    // Checked before anything moves, so a refused undo leaves image and position alone. At
    // position 3, step 2 is restored and the position becomes 2.
    if (!CanUndo() || !Fits(m_steps[m_position - 1].before))
        return false;
    --m_position;
    Put(m_steps[m_position].before);
    emit changed();
    return true;
}

bool UndoHistory::Redo() {
    if (!CanRedo() || !Fits(m_steps[m_position].after))
        return false;
    Put(m_steps[m_position].after);
    ++m_position;
    emit changed();
    return true;
}

void UndoHistory::Clear() {
    m_steps.clear();
    m_position = 0;
    m_bytes = 0;
    // An empty history counts as being at the saved state.
    m_saved = 0;
    emit changed();
}

void UndoHistory::MarkSaved() {
    m_saved = m_position;
    emit changed();
}

void UndoHistory::ForgetSavedState() {
    if (!m_saved)
        return;
    m_saved.reset();
    emit changed();
}

// Keeps only the items that changed, with their state before and after.
void UndoHistory::Record(QString name, const std::set<int>& ids, ImageParts before) {
    ImageParts after = Take(ids);
    Step step{std::move(name), {}, {}, 0};
    for (size_t k = 0; k < after.items.size(); ++k) {
        ImageParts::Item& b = before.items[k];
        ImageParts::Item& a = after.items[k];
        if (b.storage == a.storage && b.received == a.received && b.toSend == a.toSend)
            continue;
        // Only storage and entry values are counted: an item of 100 bytes adds 200, and 10 entry
        // values add 80.
        step.bytes += b.storage.size() + a.storage.size();
        step.before.items.push_back(std::move(b));
        step.after.items.push_back(std::move(a));
    }
    const bool valuesChanged = before.entryValues != after.entryValues;
    if (step.before.items.empty() && !valuesChanged && before.repairedItems == after.repairedItems)
        return;
    step.bytes += 2 * after.entryValues.size() * sizeof(uint32_t);
    step.before.entryValues = std::move(before.entryValues);
    step.before.repairedItems = std::move(before.repairedItems);
    step.after.entryValues = std::move(after.entryValues);
    step.after.repairedItems = std::move(after.repairedItems);

    // A new step drops what was undone; a saved state among the dropped steps is gone.
    while (m_steps.size() > m_position) {
        m_bytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }
    // Saved at 5 and recording from 3, the saved state is lost; saved at 3, it stays reachable.
    if (m_saved && *m_saved > m_position)
        m_saved.reset();
    m_bytes += step.bytes;
    m_steps.push_back(std::move(step));
    ++m_position;
    Trim();
    emit changed();
}

void UndoHistory::Trim() {
    // The newest step is kept even when it alone exceeds the byte limit.
    while (m_steps.size() > 1 && (m_steps.size() > kMaxSteps || m_bytes > kMaxBytes)) {
        m_bytes -= m_steps.front().bytes;
        m_steps.pop_front();
        --m_position;
        // Dropping the front step shifts every position down by one: 2 becomes 1, while 0 lay
        // before the dropped step and cannot be reached.
        if (m_saved)
            m_saved = *m_saved == 0 ? std::optional<size_t>() : std::optional(*m_saved - 1);
    }
}

UndoScope::UndoScope(UndoHistory* history, QString name, std::function<void()> sync,
                     const std::set<int>& items)
    : m_history(history), m_name(std::move(name)), m_sync(std::move(sync)), m_items(items) {
    if (!m_history)
        return;
    // Pending view edits go in first, so they belong to the state before the step.
    if (m_sync)
        m_sync();
    m_open = true;
    m_before = m_history->Take(m_items);
    ++m_history->m_openScopes;
}

UndoScope::~UndoScope() {
    Commit();
}

void UndoScope::Commit() {
    // Makes a second end harmless, such as the destructor after an explicit Commit or Cancel.
    if (!m_open)
        return;
    if (m_sync)
        m_sync();
    // Closed before Record, so a listener to changed() no longer finds this scope counted in
    // Recording().
    m_open = false;
    --m_history->m_openScopes;
    if (m_history->m_image.hasItems())
        m_history->Record(std::move(m_name), m_items, std::move(m_before));
}

void UndoScope::Cancel() {
    if (!m_open)
        return;
    m_open = false;
    --m_history->m_openScopes;
    // A dialog that wrote into the image itself before it was cancelled: that change is not in
    // the history, so no undo gets back to the saved state.
    const ImageParts now = m_history->Take(m_items);
    // Only storage bytes are compared, and one difference is enough.
    for (size_t k = 0; k < now.items.size(); ++k)
        if (now.items[k].storage != m_before.items[k].storage) {
            m_history->ForgetSavedState();
            return;
        }
}

} // namespace dialmap

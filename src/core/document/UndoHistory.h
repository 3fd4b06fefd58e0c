#pragma once

#include "core/image/DeviceImage.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <vector>

// Undo and redo of the address-book operations. A step keeps, for every item the operation
// changed, the item's bytes before and after it (plus the per-entry values and the send marks),
// so undoing a step gives back the image byte for byte and redoing it gives the changed image.
namespace dialmap {

// The parts of an image a step may restore.
struct ImageParts {
    struct Item {
        int id = 0;
        std::vector<uint8_t> storage;
        uint32_t received = 0;
        uint32_t toSend = 0;
    };
    std::vector<Item> items;
    std::vector<uint32_t> entryValues;
    std::set<int> repairedItems;
};

class UndoHistory : public QObject {
    Q_OBJECT
public:
    // The items of the address book: dials, relay, confidential and encryption boxes, keys.
    static const std::set<int>& AddressBookItems();

    explicit UndoHistory(DeviceImage& image, QObject* parent = nullptr);

    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < m_steps.size(); }
    // The names of the step that Undo / Redo would take ("Delete 3 entries"); empty when none.
    QString UndoName() const;
    QString RedoName() const;
    size_t StepCount() const { return m_steps.size(); }

    // Puts the image back as it was before the last step / after the next one; false when there
    // is nothing to undo / redo or the image's storage is not the one the step was taken on.
    bool Undo();
    bool Redo();

    // Forgets every step: the data was closed, opened or replaced by a receive.
    void Clear();
    // The image now matches what was saved (or is unmodified): undoing back to here clears the
    // modified flag.
    void MarkSaved();
    // A change outside the history (a form field typed, a key written by a dialog): no undo gets
    // back to the saved state any more.
    void ForgetSavedState();
    bool AtSavedState() const { return m_saved && *m_saved == m_position; }
    // Inside a step: changes belong to it and do not forget the saved state.
    bool Recording() const { return m_openScopes > 0; }

    // Oldest steps are dropped beyond these.
    static constexpr size_t kMaxSteps = 100;
    static constexpr size_t kMaxBytes = size_t(64) << 20;

signals:
    // After every change of the steps, the position or the saved state, and whenever the
    // history is cleared (the data was closed, opened or replaced).
    void changed();

private:
    friend class UndoScope;
    struct Step {
        QString name;
        ImageParts before;
        ImageParts after;
        size_t bytes = 0;
    };

    ImageParts Take(const std::set<int>& ids) const;
    void Put(const ImageParts& parts);
    bool Fits(const ImageParts& parts) const;
    void Record(QString name, const std::set<int>& ids, ImageParts before);
    void Trim();

    DeviceImage& m_image;
    std::deque<Step> m_steps;
    size_t m_position = 0; // steps below it are done
    std::optional<size_t> m_saved = size_t(0);
    size_t m_bytes = 0;
    int m_openScopes = 0;
};

// One undoable operation. Takes the image parts at construction and records a step with what
// changed when it ends (nothing when nothing changed). SYNC, when given, writes a view's working
// copies into the image: it runs before the parts are taken and again before the step is
// recorded. With a null history the scope does nothing (not even the syncs: the view keeps its
// working copies until it is applied).
//
//     UndoScope step(history, tr("Delete %n entries", nullptr, n), [this] { WriteBack(); });
//     DeleteAbbrEntries(book, numbers, repaired);
class UndoScope {
public:
    UndoScope(UndoHistory* history, QString name, std::function<void()> sync = {},
              const std::set<int>& items = UndoHistory::AddressBookItems());
    ~UndoScope();
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;

    // Ends the step now (the destructor does it otherwise).
    void Commit();
    // Ends the step without recording it (the operation was refused or cancelled). Should the
    // image have changed all the same, the saved state can no longer be reached by undo.
    void Cancel();

private:
    UndoHistory* m_history;
    QString m_name;
    std::function<void()> m_sync;
    std::set<int> m_items;
    ImageParts m_before;
    bool m_open = false;
};

} // namespace dialmap

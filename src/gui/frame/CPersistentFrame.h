#pragma once

#include "core/navigation/Placement.h"

#include <QMainWindow>
#include <memory>

// A main window that remembers its placement and the visibility of its toolbar and status bar
// in the program's settings file: restored on the first show, stored when it is destroyed.
class CPersistentFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CPersistentFrame(QWidget* parent = nullptr);
    ~CPersistentFrame() override;

    // The settings the placement goes to; the program's settings file when none is set.
    void SetPlacementProfile(std::shared_ptr<dialmap::PlacementProfile> profile);

    // Reads the placement and applies it (what the first show does).
    void RestorePlacement();
    // Writes the current placement (what destruction does).
    void StorePlacement();

protected:
    // The frame was shown and its placement not stored yet. A derived frame stores in its own
    // destructor, while its bars still exist.
    bool PlacementPending() const { return !m_firstActivation && !m_stored; }

    void showEvent(QShowEvent* event) override;

    // The size the frame wants when no placement is stored, for a screen area of AVAILABLE
    // (empty: the default size).
    virtual QSize FirstStartSize(const QSize& available) const {
        (void)available;
        return {};
    }

    // The bars whose visibility is remembered; null when the frame has none.
    virtual QWidget* PlacementToolbar() const { return nullptr; }
    virtual QWidget* PlacementStatusBar() const { return nullptr; }

private:
    std::shared_ptr<dialmap::PlacementProfile> Profile();

    std::shared_ptr<dialmap::PlacementProfile> m_profile;
    int m_firstActivation = 1;
    bool m_stored = false;
};

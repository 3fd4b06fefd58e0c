#pragma once

#include "core/messages/MessageCatalogue.h"

class QWidget;

// Shows catalogue messages as QMessageBox boxes: caption "Dialmap", parented to the active
// main window, standard buttons (translated by Qt's own catalogue in the Japanese interface).
class CMessageBoxPresenter : public dialmap::MessagePresenter {
public:
    dialmap::MessageAnswer Present(const dialmap::MessageRequest& request) override;

    // The window a box is parented to: the active window, else the first visible main window.
    static QWidget* ParentWindow();
};

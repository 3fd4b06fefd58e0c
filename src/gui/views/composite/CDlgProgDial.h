#pragma once

#include "gui/views/composite/CDlgGroupDial.h"

// The program dial dialog (148): the group dialog with "Program Name", a start time and the
// caption of its kind; the picker gets the kind as its purpose.
class CDlgProgDial : public CDlgGroupDial {
    Q_OBJECT
public:
    static constexpr int kDialogId = kProgramDialogId;

    CDlgProgDial(int kind, const dialmap::DialBook& book, const dialmap::CompositeContext& context,
                 const dialmap::CompositeFields& fields, const Display& display,
                 dialmap::MessagePresenter* messages = nullptr, QWidget* parent = nullptr);

    // As EditGroup, for a program dial of KIND (a new one) or of the entry's own kind.
    static std::optional<int> EditProgram(QWidget* parent, dialmap::DialBook& book,
                                          const dialmap::DeviceImage& image, int kind, int index,
                                          int tagMode, dialmap::MessagePresenter* messages);
};

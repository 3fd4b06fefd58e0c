#pragma once

#include "gui/views/common/CDlgDialDetail.h"

namespace dialmap {
class DeviceImage;
class DialBook;
class MessagePresenter;
} // namespace dialmap

// What the entry dialogs of a dial list edit: the list's dial book, the image the book's classes
// are computed against, the device's tag mode, where messages go and the "..." key chooser of the
// detail setting (none: the button stays disabled).
struct EntryEditContext {
    dialmap::DialBook& book;
    const dialmap::DeviceImage& image;
    int tagMode = 0;
    dialmap::MessagePresenter* messages = nullptr;
    CDlgDialDetail::KeyChooser keyChooser;
};

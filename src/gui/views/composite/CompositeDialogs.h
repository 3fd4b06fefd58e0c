#pragma once

#include <optional>

class QWidget;
namespace dialmap {
class DeviceImage;
class DialBook;
class MessagePresenter;
} // namespace dialmap

// Opens the chain, group or program dial dialog for an entry of KIND (INDEX -1: a new one) and
// stores its result into BOOK. Answers the dial index stored, or nothing when the kind has no
// such dialog or the dialog was cancelled.
std::optional<int> EditCompositeDial(QWidget* parent, dialmap::DialBook& book,
                                     const dialmap::DeviceImage& image, int kind, int index,
                                     int tagMode, dialmap::MessagePresenter* messages);

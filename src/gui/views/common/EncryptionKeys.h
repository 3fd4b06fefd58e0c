#pragma once

#include "gui/shell/ViewServices.h"

#include <optional>
#include <string>

class QWidget;

// Opens the encryption key selection over the view on screen (tree entry 15, Data → Encryption
// Key): keys changed and confirmed with OK are written into the image.
void OpenEncryptionKeys(const ViewServices& services, QWidget* parent);
// The key selection for the "..." of the entry dialogs' detail setting: answers the chosen key
// number ("%02d") for CURRENT, or nothing on Cancel; keys written there mark the document
// modified and leave the view's pending edits alone.
std::optional<std::string> ChooseEncryptionKey(const ViewServices& services, QWidget* parent,
                                               const std::string& current);

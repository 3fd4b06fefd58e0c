#pragma once

#include "core/messages/MessageCatalogue.h"

#include <QString>

namespace dialmap {

// The question about unsaved data before the data open now is closed (message 69, Yes/No/Cancel):
// it names the file of PATH, or the untitled title when PATH names no file. Yes saves first, No
// drops the changes, Cancel keeps the data open; the caller asks it and acts on the answer.
Notice UnsavedDataQuestion(const QString& path);

} // namespace dialmap

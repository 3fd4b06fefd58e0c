#pragma once

#include <QString>

namespace dialmap {

// The answer to the question about unsaved data.
enum class UnsavedDataAnswer { Save, Discard, Cancel };

// The question about unsaved data before the data open now is closed (message 69, Yes/No/Cancel):
// it names the file of PATH, or the untitled title when PATH names no file. Saving is the
// caller's, on Save.
UnsavedDataAnswer AskAboutUnsavedData(const QString& path);

} // namespace dialmap

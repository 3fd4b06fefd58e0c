#pragma once

#include "core/platform/ProfileFile.h"

#include <QString>

namespace dialmap {

// The program's settings file: $XDG_CONFIG_HOME (default ~/.config), then
// "Veltrin Dovo/TELVane/Telvane.ini".
QString SettingsFilePath();

// Makes sure the settings file exists: creates both folder levels and an empty file when it
// cannot be opened for reading (an existing file is never truncated). Failures are quiet;
// the path stays in use and later writes simply fail. Returns the path.
QString PrepareSettingsFile();

// The profile file of the program: every profile read and write (recent-file list, window
// placement, device addresses) goes here. Its path is SettingsFilePath() unless set.
ProfileFile& AppProfile();
void SetAppProfilePath(const QString& path);

} // namespace dialmap

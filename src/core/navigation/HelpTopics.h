#pragma once

#include <optional>
#include <string>

namespace dialmap {

constexpr int kHelpDialogBase = 131072;     // + dialog id, for F1 in a dialog
constexpr int kHelpCommandContext = 65536;  // + command id, the context number of a command
constexpr int kHelpFileCommands = 10551296; // the toolbar and file commands
constexpr int kHelpScreenBase = 10485760;   // + entry index, for the screens

// Topic of F1 in a dialog.
int HelpTopicForDialog(int dialogId);

// Topic of a help request with a context number while the given entry is on screen; no value
// when no help is shown (the folder entries).
std::optional<int> HelpTopicForContext(int contextNumber, int entryOnScreen);

// Topic of a command's help (context number 65536 + id).
inline std::optional<int> HelpTopicForCommand(int commandId, int entryOnScreen) {
    return HelpTopicForContext(kHelpCommandContext + commandId, entryOnScreen);
}

// The help page (file name inside a language folder, such as "own-info.html") of a topic;
// the contents page for a topic without a page of its own.
std::string HelpPageForTopic(int topic);

// The contents page.
inline constexpr const char* kHelpContentsPage = "index.html";

} // namespace dialmap

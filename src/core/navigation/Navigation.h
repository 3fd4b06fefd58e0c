#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dialmap {

// Entry indices of the navigation tree and the form views.
namespace entry {
constexpr int kDataFolder = 0; // folder: connection
constexpr int kStartPage = 1;
constexpr int kDeviceDiagnosis = 2; // hidden
constexpr int kSettingsFolder = 3;  // folder: device information
constexpr int kOwnInfo = 4;
constexpr int kLegacySettings = 6;
constexpr int kNetworkFax = 10;
constexpr int kAddressFolder = 11; // folder: address book
constexpr int kAbbreviated = 12;
constexpr int kDial = 13;
constexpr int kBox = 14;
constexpr int kEncryptionKey = 15;
constexpr int kFolder16 = 16;
constexpr int kCover = 18; // the blank view shown for folder entries
} // namespace entry

constexpr int kTreeEntryCount = 16; // tree entries built from the title table
constexpr int kTreeSlotCount = 36;  // entry indices a tree item may stand for

// Fixed place of one tree entry: level 0 (top) or 1 (second), and its icons in icon list A.
struct EntryLayout {
    int level;
    int icon;
    int selectedIcon;
};
EntryLayout LayoutOfEntry(int index); // index 0 to 15

// The texts the tree is built from: 16 titles and the texts that hide or condition a title.
struct NavigationTexts {
    std::vector<std::string> titles; // rgszItems, 16 rows
    std::string mt12, mt21, mt22, mt23, mt24, mt25, mt26, mt28, mt31, mt32, mt33, mt34, mt52;
};

using ItemReceived = std::function<bool(int item)>;

// Whether a title is shown for the items received.
bool TitleShown(const std::string& title, const NavigationTexts& texts,
                const ItemReceived& received);

struct TreeNode {
    int index;
    int parent; // entry index of the parent, -1 at the top
    int icon;
    int selectedIcon;
    std::string title;
};

// The shown entries in order, each with its parent. A second-level entry's parent is the entry
// just before it when that one has a higher level, else the last parent used; when the parent
// itself is not shown the entry goes to the top.
std::vector<TreeNode> BuildNavigationTree(const NavigationTexts& texts,
                                          const ItemReceived& received);

// The entry a navigation command selects, or -1.
int EntryOfCommand(int commandId);

// What the frame needs to decide whether a command is enabled.
struct CommandContext {
    ItemReceived received;
    int dataLoaded = 0;
    int entryOnScreen = entry::kStartPage;
};

// Enabled state of the navigation and send commands; no value for commands with rules of
// their own (change connection, the file and address-book commands).
std::optional<bool> NavigationCommandEnabled(int commandId, const CommandContext& context);

// The view that shows an entry (its entry index in the form pane; kCover for the folders), or
// -1 when choosing the entry switches nothing.
int ViewOfEntry(int index);

// "Send data" has nothing to send on these entries (the folders, the start page and the hidden
// diagnosis entry); only "Send all data" sends from there.
bool EntryHasNothingToSend(int index);

// Whether the view on screen for this entry writes its edits back before the view changes.
bool EntryAppliesEdits(int index);

// Whether the edit commands act on the focused field of the view of this entry.
bool EntryTakesEditCommands(int index);

} // namespace dialmap

namespace dialmap {
// The tree titles (rgszItems) and the compared texts (szMT_) of the string library, in the
// interface language.
NavigationTexts LibraryNavigationTexts();
} // namespace dialmap

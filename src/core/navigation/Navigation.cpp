/*
 * Decides which nodes the navigation tree has, which entry a command leads to, and which view,
 * editing and sending rules an entry follows. The entry index is the key that ties these functions
 * together. Node visibility and command enabling both ask the received callback about data items,
 * and LibraryNavigationTexts supplies the titles and comparison texts for BuildNavigationTree and
 * TitleShown. No state is kept between calls.
 */
#include "core/navigation/Navigation.h"

#include "core/navigation/CommandIds.h"

#include <array>
#include <initializer_list>

namespace dialmap {

namespace {

bool AnyReceived(const ItemReceived& received, std::initializer_list<int> items) {
    // An unset callback counts as nothing received and is not called.
    if (!received)
        return false;
    for (int item : items)
        if (received(item))
            return true;
    return false;
}

} // namespace

EntryLayout LayoutOfEntry(int index) {
    switch (index) {
    case 0:
        return {0, 3, 3};
    case 3:
    case 11:
        return {0, 2, 2};
    case 15:
        return {0, 0, 1};
    default:
        return {1, 0, 1};
    }
}

// Works by text, not by index: titles and mt texts must come from the same set of strings, or an
// entry meant to be hidden would appear. A title matching none of them is shown. The item lists
// also occur in NavigationCommandEnabled, so change both together to keep tree and commands in
// agreement.
bool TitleShown(const std::string& title, const NavigationTexts& t, const ItemReceived& received) {
    for (const std::string* hidden :
         {&t.mt12, &t.mt22, &t.mt23, &t.mt24, &t.mt25, &t.mt26, &t.mt34, &t.mt52})
        if (title == *hidden)
            return false;
    if (title == t.mt21)
        return AnyReceived(received, {33, 34, 35, 39, 40});
    if (title == t.mt28)
        return AnyReceived(received, {43});
    if (title == t.mt31)
        return AnyReceived(received, {65});
    if (title == t.mt32)
        return AnyReceived(received, {66});
    if (title == t.mt33)
        return AnyReceived(received, {67, 68, 69, 70});
    return true;
}

std::vector<TreeNode> BuildNavigationTree(const NavigationTexts& texts,
                                          const ItemReceived& received) {
    std::vector<TreeNode> nodes;
    std::array<bool, kTreeEntryCount> shown{};
    int lastParent = -1;
    for (int index = 0; index < kTreeEntryCount; ++index) {
        const EntryLayout layout = LayoutOfEntry(index);
        int parent = -1;
        if (layout.level > 0) {
            // A new parent is taken where the level rises: with 3 at level 0 and 4 to 10 at level
            // 1, entry 4 sets lastParent to 3 and 5 to 10 keep it. This runs before the visibility
            // test, so hidden entries count too.
            if (index > 0 && LayoutOfEntry(index - 1).level < layout.level)
                lastParent = index - 1;
            parent = lastParent;
        }
        // A titles list shorter than kTreeEntryCount gives empty titles instead of a read past its
        // end.
        const std::string title =
            index < int(texts.titles.size()) ? texts.titles[index] : std::string();
        if (!TitleShown(title, texts, received))
            continue;
        shown[index] = true;
        // A child of a hidden parent moves to the top level. The parent's index is lower than the
        // child's, so shown[parent] is already settled.
        if (parent >= 0 && !shown[parent])
            parent = -1;
        nodes.push_back({index, parent, layout.icon, layout.selectedIcon, title});
    }
    return nodes;
}

// An offset would not do: kLegacy9 is 32770 for entry 9, but the next id, kAbbreviatedDial, stands
// for entry 12.
int EntryOfCommand(int commandId) {
    switch (commandId) {
    case cmd::kConnect:
        return entry::kStartPage;
    case cmd::kLegacy2:
        return 2;
    case cmd::kOwnInfo:
        return entry::kOwnInfo;
    case cmd::kLegacy5:
        return 5;
    case cmd::kLegacy6:
        return 6;
    case cmd::kLegacy7:
        return 7;
    case cmd::kLegacy8:
        return 8;
    case cmd::kLegacy9:
        return 9;
    case cmd::kNetworkFax:
        return entry::kNetworkFax;
    case cmd::kAbbreviatedDial:
        return entry::kAbbreviated;
    case cmd::kDial:
        return entry::kDial;
    case cmd::kBox:
        return entry::kBox;
    case cmd::kEncryptionKey:
        return entry::kEncryptionKey;
    case cmd::kLegacy17:
        return 17;
    default:
        return -1;
    }
}

std::optional<bool> NavigationCommandEnabled(int commandId, const CommandContext& c) {
    switch (commandId) {
    case cmd::kOwnInfo:
        return AnyReceived(c.received, {33, 34, 35, 39, 40});
    case cmd::kNetworkFax:
        return AnyReceived(c.received, {43});
    case cmd::kAbbreviatedDial:
        return AnyReceived(c.received, {65});
    case cmd::kDial:
        return AnyReceived(c.received, {66});
    case cmd::kEncryptionKey:
        return AnyReceived(c.received, {71});
    case cmd::kBox:
        return AnyReceived(c.received, {67, 68, 69, 70});
    case cmd::kLegacy6:
        return AnyReceived(c.received, {3, 4});
    case cmd::kLegacy5:
    case cmd::kLegacy7:
    case cmd::kLegacy8:
    case cmd::kLegacy17:
        return false;
    case cmd::kSendAllData:
        // Needs exactly 1, while kLegacy2 takes any nonzero value: with 2, kLegacy2 is enabled and
        // this is not.
        return c.dataLoaded == 1;
    case cmd::kLegacy2:
        return c.dataLoaded != 0;
    case cmd::kSendData:
        return !EntryHasNothingToSend(c.entryOnScreen);
    case cmd::kConnect:
        return true;
    default:
        // Not the same as false: there is no rule here, and the caller has to decide.
        return std::nullopt;
    }
}

bool EntryHasNothingToSend(int index) {
    switch (index) {
    case entry::kDataFolder:
    case entry::kStartPage:
    case entry::kDeviceDiagnosis:
    case entry::kSettingsFolder:
    case entry::kAddressFolder:
    case entry::kFolder16:
        return true;
    // An index not listed counts as having something to send, which enables kSendData on it.
    default:
        return false;
    }
}

int ViewOfEntry(int index) {
    switch (index) {
    case 0:
    case 3:
    case 11:
    case 16:
        return entry::kCover;
    case 1:
    case 4:
    case 6:
    case 10:
    case 12:
    case 13:
    case 14:
        return index;
    default:
        return -1; // 2, 8, 15, 17, the never-created legacy views 5, 7, 9, and above
    }
}

// These are the entries ViewOfEntry maps to themselves, less entry 1.
bool EntryAppliesEdits(int index) {
    switch (index) {
    case 4:
    case 6:
    case 10:
    case 12:
    case 13:
    case 14:
        return true;
    default:
        return false;
    }
}

bool EntryTakesEditCommands(int index) {
    return index == 1 || index == 4 || index == 10;
}

} // namespace dialmap

#include "core/strings/StringLibrary.h"

namespace dialmap {

NavigationTexts LibraryNavigationTexts() {
    NavigationTexts t;
    // Row and entry index must match, since BuildNavigationTree reads titles by entry index.
    for (int row = 0; row < kTreeEntryCount; ++row)
        t.titles.push_back(TableRow(TableId::rgszItems, row));
    t.mt12 = Str(StrId::szMT_12);
    t.mt21 = Str(StrId::szMT_21);
    t.mt22 = Str(StrId::szMT_22);
    t.mt23 = Str(StrId::szMT_23);
    t.mt24 = Str(StrId::szMT_24);
    t.mt25 = Str(StrId::szMT_25);
    t.mt26 = Str(StrId::szMT_26);
    t.mt28 = Str(StrId::szMT_28);
    t.mt31 = Str(StrId::szMT_31);
    t.mt32 = Str(StrId::szMT_32);
    t.mt33 = Str(StrId::szMT_33);
    t.mt34 = Str(StrId::szMT_34);
    t.mt52 = Str(StrId::szMT_52);
    return t;
}

} // namespace dialmap

/*
 * Checks the navigation tree, the enabling of its commands and the view an entry switches to. The
 * tree is built from titles and a callback that tells which items were received: an entry drops
 * out if its title matches a hiding text or its items are missing. Entry numbers are positions in
 * the title list and stay the same when others are hidden, so the tests compare numbers and not
 * places in the tree.
 */
#include "core/navigation/Navigation.h"
#include "core/navigation/CommandIds.h"

#include <gtest/gtest.h>

#include <set>

using namespace dialmap;

namespace {

// Titles in which each conditioned or hidden entry carries its own comparison text.
NavigationTexts Texts() {
    // The titles at positions 2 and 5 to 9 equal their comparison texts, so these entries stay
    // hidden whatever was received. The order of the list matters, because a position is the entry
    // number.
    NavigationTexts t;
    t.mt12 = "hidden12";
    t.mt21 = "Own Info.";
    t.mt22 = "hidden22";
    t.mt23 = "hidden23";
    t.mt24 = "hidden24";
    t.mt25 = "hidden25";
    t.mt26 = "hidden26";
    t.mt28 = "Orvex";
    t.mt31 = "Abbreviated Dial";
    t.mt32 = "Dial";
    t.mt33 = "Box";
    t.mt34 = "hidden34";
    t.mt52 = "hidden52";
    t.titles = {"Connection",       "Connect",  "hidden12", "Device",
                "Own Info.",        "hidden22", "hidden23", "hidden24",
                "hidden25",         "hidden26", "Orvex",    "Address Book",
                "Abbreviated Dial", "Dial",     "Box",      "Encryption Key"};
    return t;
}

// The set is copied into the callback, which therefore stays valid after the argument is gone.
ItemReceived Received(std::set<int> items) {
    return [items](int item) { return items.count(item) > 0; };
}

std::vector<int> ShownIndices(const std::set<int>& items) {
    std::vector<int> shown;
    for (const TreeNode& node : BuildNavigationTree(Texts(), Received(items)))
        shown.push_back(node.index);
    return shown;
}

} // namespace

TEST(NavigationTreeTest, EntriesFollowTheReceivedItems) {
    struct Case {
        std::set<int> received;
        std::vector<int> shown;
    };
    // Entries 0, 1, 3, 11 and 15 appear in every row, even with nothing received. Item 66 adds
    // entry 13, item 43 adds entry 10, and item 33 adds entry 4.
    const Case cases[] = {
        {{}, {0, 1, 3, 11, 15}},
        {{66}, {0, 1, 3, 11, 13, 15}},        // no item 65: no abbreviated dials
        {{43}, {0, 1, 3, 10, 11, 15}},        // only the network fax item
        {{33, 34, 35}, {0, 1, 3, 4, 11, 15}}, // own information
        {{40}, {0, 1, 3, 4, 11, 15}},
        {{70}, {0, 1, 3, 11, 14, 15}}, // any box item
        {{33, 43, 65, 66, 68}, {0, 1, 3, 4, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownIndices(c.received), c.shown);
}

TEST(NavigationTreeTest, ParentsAndIconsFollowTheLevels) {
    const auto nodes = BuildNavigationTree(Texts(), Received({33, 43, 65, 66, 68}));
    // Hidden entries leave gaps, so place and number differ: entry 4 is the fourth node, at place
    // 3. The map finds nodes by number.
    std::map<int, TreeNode> byIndex;
    for (const TreeNode& n : nodes)
        byIndex.emplace(n.index, n);
    EXPECT_EQ(byIndex.at(0).parent, -1);
    EXPECT_EQ(byIndex.at(0).icon, 3);
    EXPECT_EQ(byIndex.at(1).parent, 0);
    EXPECT_EQ(byIndex.at(1).selectedIcon, 1);
    EXPECT_EQ(byIndex.at(4).parent, 3);
    EXPECT_EQ(byIndex.at(10).parent, 3);
    EXPECT_EQ(byIndex.at(11).icon, 2);
    EXPECT_EQ(byIndex.at(14).parent, 11);
    EXPECT_EQ(byIndex.at(15).parent, -1);
    EXPECT_EQ(byIndex.at(15).icon, 0);
}

TEST(NavigationTreeTest, ChildOfAHiddenFolderGoesToTheTop) {
    NavigationTexts t = Texts();
    // Giving folder 3 a hiding text removes it, which makes entry 4 the third node. Its parent
    // must become -1 rather than point to a folder that is not in the tree.
    t.titles[3] = t.mt12;
    const auto nodes = BuildNavigationTree(t, Received({33}));
    ASSERT_EQ(nodes[2].index, 4);
    EXPECT_EQ(nodes[2].parent, -1);
}

TEST(NavigationCommandsTest, EnablingRules) {
    CommandContext c;
    c.received = Received({66, 43});
    EXPECT_FALSE(*NavigationCommandEnabled(cmd::kAbbreviatedDial, c));
    EXPECT_TRUE(*NavigationCommandEnabled(cmd::kDial, c));
    EXPECT_TRUE(*NavigationCommandEnabled(cmd::kNetworkFax, c));
    EXPECT_FALSE(*NavigationCommandEnabled(cmd::kOwnInfo, c));
    EXPECT_FALSE(*NavigationCommandEnabled(cmd::kEncryptionKey, c));
    EXPECT_FALSE(*NavigationCommandEnabled(cmd::kSendAllData, c));
    c.dataLoaded = 1;
    EXPECT_TRUE(*NavigationCommandEnabled(cmd::kSendAllData, c));
    // An empty result means that these rules do not decide about the command, which is different
    // from false.
    EXPECT_FALSE(NavigationCommandEnabled(cmd::kChangeConnection, c).has_value());

    // Sending needs an entry with data of its own on screen. Data is already loaded at this point,
    // so the entry alone makes the difference.
    for (int entryOnScreen : {0, 1, 2, 3, 11, 16}) {
        c.entryOnScreen = entryOnScreen;
        EXPECT_FALSE(*NavigationCommandEnabled(cmd::kSendData, c)) << entryOnScreen;
    }
    for (int entryOnScreen : {4, 10, 12, 13, 14}) {
        c.entryOnScreen = entryOnScreen;
        EXPECT_TRUE(*NavigationCommandEnabled(cmd::kSendData, c)) << entryOnScreen;
    }
}

// An entry leads to its own view, to the cover page if it is a folder, or to -1 for no switch.
// Entry 15 has a command but gives -1.
TEST(NavigationSwitchTest, WhichEntriesSwitchTheView) {
    EXPECT_EQ(ViewOfEntry(entry::kEncryptionKey), -1);
    for (int folder : {0, 3, 11, 16})
        EXPECT_EQ(ViewOfEntry(folder), entry::kCover);
    for (int none : {2, 5, 7, 8, 9, 15, 17, 18, 35, -1})
        EXPECT_EQ(ViewOfEntry(none), -1) << none;
    for (int own : {1, 4, 6, 10, 12, 13, 14})
        EXPECT_EQ(ViewOfEntry(own), own);
    EXPECT_EQ(EntryOfCommand(cmd::kEncryptionKey), 15);
    EXPECT_EQ(EntryOfCommand(cmd::kConnect), 1);
}

/*
 * Turns a help request into a page name in two steps: a dialog id or context number first becomes
 * a topic number, then a table search turns that number into a file name. Topics are sums of a
 * base and an id, so the table and the functions meet only while they use the same bases. Nothing
 * here keeps state, and a topic the table lacks ends at the contents page.
 */
#include "core/navigation/HelpTopics.h"

#include "core/navigation/CommandIds.h"

namespace dialmap {

namespace {

struct TopicPage {
    int topic;
    const char* page;
};

// Must give the same sum as HelpTopicForDialog: dialog 153 becomes 131072 + 153 = 131225 in both,
// which finds password.html.
constexpr int D(int dialogId) {
    return kHelpDialogBase + dialogId;
}
constexpr int S(int entryIndex) {
    return kHelpScreenBase + entryIndex;
}

// Every screen and dialog has its page; twins share one.
constexpr TopicPage kPages[] = {
    {kHelpFileCommands, "commands.html"},
    {S(1), "start-page.html"},
    {S(4), "own-info.html"},
    {S(10), "network-fax.html"},
    {S(12), "abbreviated-dials.html"},
    {S(13), "dials.html"},
    {S(14), "boxes.html"},
    {S(15), "encryption-keys.html"},
    {D(100), "about.html"},
    {D(142), "start-page.html"},
    {D(152), "device-search.html"},
    {D(153), "password.html"},
    {D(1468), "own-info.html"},
    {D(1035), "abbreviated-dials.html"},
    {D(1521), "dials.html"},
    {D(132), "dial-entry.html"},
    {D(1475), "dial-entry.html"},
    {D(1557), "detail-setting.html"},
    {D(1555), "detail-setting.html"},
    {D(131), "new-dial.html"},
    {D(1511), "select-number.html"},
    {D(1561), "edit-multiple.html"},
    {D(1551), "edit-multiple.html"},
    {D(1552), "replace.html"},
    {D(1546), "search-character.html"},
    {D(1562), "sort-dials.html"},
    {D(1553), "sort-dials.html"},
    {D(1466), "group-dial.html"},
    {D(148), "program-dial.html"},
    {D(1476), "chain-dial.html"},
    {D(162), "add-destination.html"},
    {D(1527), "input-fax-number.html"},
    {D(1522), "boxes.html"},
    {D(1480), "confidential-box.html"},
    {D(1481), "encryption-box.html"},
    {D(1554), "encryption-keys.html"},
    {D(1520), "encryption-key-entry.html"},
    {D(1538), "relay-box.html"},
    {D(1550), "import-tool.html"},
    {D(1590), "directory-import.html"},
    {D(145), "dial-import.html"},
    {D(146), "import-confirmation.html"},
    {D(133), "add-new-address.html"},
    {D(161), "overwrite-dials.html"},
    {D(2001), "compare.html"},
    {D(2002), "check-data.html"},
    {D(2003), "export.html"},
    {D(2040), "fleet-send.html"},
};

bool IsFileCommand(int commandId) {
    switch (commandId) {
    case cmd::kFileOpen:
    case cmd::kFileOpenStandard:
    case cmd::kFileSave:
    case cmd::kChangeConnection:
    case cmd::kSendData:
    case cmd::kSendAllData:
    case cmd::kContextHelp:
    case cmd::kAbout:
        return true;
    default:
        return false;
    }
}

} // namespace

int HelpTopicForDialog(int dialogId) {
    return kHelpDialogBase + dialogId;
}

std::optional<int> HelpTopicForContext(int contextNumber, int entryOnScreen) {
    // Tested before the entry, so these commands get their shared topic even on a folder entry,
    // where other requests get no value.
    if (IsFileCommand(contextNumber - kHelpCommandContext))
        return kHelpFileCommands;
    // From here the screen decides, not the command: on entry 13 the topic is 10485760 + 13 =
    // 10485773, so dials.html.
    switch (entryOnScreen) {
    case 0:
    case 3:
    case 11:
    case 16:
        return std::nullopt;
    case 1:
    case 4:
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
        return kHelpScreenBase + entryOnScreen;
    // The number passes through unchanged, so a dialog topic still finds its own page here.
    default:
        return contextNumber;
    }
}

std::string HelpPageForTopic(int topic) {
    for (const TopicPage& entry : kPages)
        if (entry.topic == topic)
            return entry.page;
    return kHelpContentsPage;
}

} // namespace dialmap

/*
 * Checks the way from a dialog, command or tree entry to a help topic number, and from there to a
 * page, with index.html for a topic that has no page.
 */
#include "core/navigation/HelpTopics.h"
#include "core/navigation/CommandIds.h"

#include <gtest/gtest.h>

using namespace dialmap;

TEST(HelpTopicsTest, TopicsOfDialogsCommandsAndScreens) {
    EXPECT_EQ(HelpTopicForDialog(152), 131224);
    EXPECT_EQ(HelpPageForTopic(131224), "device-search.html");

    for (int command : {cmd::kFileOpen, cmd::kFileSave, cmd::kChangeConnection, cmd::kSendData,
                        cmd::kSendAllData, cmd::kContextHelp, cmd::kAbout})
        EXPECT_EQ(HelpTopicForCommand(command, 0), kHelpFileCommands) << command;
    EXPECT_EQ(HelpPageForTopic(kHelpFileCommands), "commands.html");

    for (int folder : {0, 3, 11, 16})
        EXPECT_FALSE(HelpTopicForContext(0, folder).has_value()) << folder;
    // Here the topic is 10485760 plus the entry number, so entry 12 gives 10485772. The folders
    // above have no topic.
    EXPECT_EQ(HelpTopicForContext(0, 12), 10485772);
    EXPECT_EQ(HelpPageForTopic(10485772), "abbreviated-dials.html");
    EXPECT_EQ(HelpTopicForContext(0, 4), 10485764);
    // Other entries pass the context number through; without a page it shows the contents.
    EXPECT_EQ(HelpTopicForContext(1234, 6), 1234);
    EXPECT_EQ(HelpPageForTopic(1234), "index.html");
}

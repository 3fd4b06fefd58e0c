#include "protocol/Discovery.h"
#include "protocol/LinkClient.h"

#include <gtest/gtest.h>

using namespace dialmap::link;

TEST(Discovery, SettingListsBroadcastAddressesAndDropsInvalidOnes) {
    EXPECT_EQ(BroadcastTargets(QStringLiteral("127.255.255.255")),
              QList<QHostAddress>{QHostAddress(QStringLiteral("127.255.255.255"))});
    EXPECT_EQ(BroadcastTargets(QStringLiteral(" 127.255.255.255 , nonsense,::1,"
                                              "127.255.255.255,10.0.0.255")),
              (QList<QHostAddress>{QHostAddress(QStringLiteral("127.255.255.255")),
                                   QHostAddress(QStringLiteral("10.0.0.255"))}));
    EXPECT_TRUE(BroadcastTargets(QStringLiteral("nonsense")).isEmpty());
}

TEST(Discovery, TheTestSettingIsReadFromTheSettingsFile) {
    EXPECT_EQ(ReadSearchSetting(), QStringLiteral("127.255.255.255"));
}

TEST(Discovery, ResultLinesCarryANonDefaultPortInTheHostName) {
    const std::vector<FoundDevice> found = {
        {QStringLiteral("dev-a"), QStringLiteral("127.0.0.1"), kDefaultPort, 3},
        {QStringLiteral("dev-b"), QStringLiteral("127.0.0.1"), 40000, 2},
    };
    EXPECT_EQ(SearchResultLines(found), QByteArray("dev-a,127.0.0.1\r\ndev-b:40000,127.0.0.1\r\n"));
    const auto endpoint = ParseDeviceAddress(QStringLiteral("dev-b:40000"));
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->host, QStringLiteral("dev-b"));
    EXPECT_EQ(endpoint->port, 40000);
}

TEST(Discovery, DeviceAddressesThatCannotBeUsed) {
    for (const char* text : {"", " ", ":5731", "host:", "host:0", "host:65536", "host:x", "::1"})
        EXPECT_FALSE(ParseDeviceAddress(QString::fromLatin1(text))) << text;
    EXPECT_EQ(ParseDeviceAddress(QStringLiteral("printer"))->port, kDefaultPort);
}

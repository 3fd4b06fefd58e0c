/*
 * Pins the version text, so a new release number must be entered here too.
 */
#include "core/platform/Version.h"

#include <gtest/gtest.h>
#include <string>

TEST(Version, IsTheReleaseNumber) {
    EXPECT_EQ(std::string(dialmap::VersionText()), "1.40");
}

/*
 * Checks how a window's position and state are saved, read back and fitted to the screen. On the
 * way out PlanStore builds the stored form and WritePlacement puts it into a profile; on the way
 * back ReadPlacement fetches it and PlanRestore turns it into a rectangle, show command and bar
 * visibility for a given screen size. KeepOnScreen and FitInside are tested on their own, as they
 * work on plain rectangles. Rectangles are given as left, top, right, bottom.
 */
#include "core/navigation/Placement.h"

#include <gtest/gtest.h>

#include <map>

using namespace dialmap;

namespace {

// Keeps the settings in a map, so that a test can plant or inspect a stored value directly and no
// settings outlive it.
class MemoryProfile : public PlacementProfile {
public:
    std::map<std::string, std::string> values; // "section/key"

    std::string ReadString(const std::string& s, const std::string& k,
                           const std::string& fallback) override {
        auto it = values.find(s + "/" + k);
        return it == values.end() ? fallback : it->second;
    }
    int ReadInt(const std::string& s, const std::string& k, int fallback) override {
        auto it = values.find(s + "/" + k);
        // std::stoi throws when the text does not start with a number, so a value planted by hand
        // under an integer key must be numeric.
        return it == values.end() ? fallback : std::stoi(it->second);
    }
    void WriteString(const std::string& s, const std::string& k, const std::string& v) override {
        values[s + "/" + k] = v;
    }
    void WriteInt(const std::string& s, const std::string& k, int v) override {
        values[s + "/" + k] = std::to_string(v);
    }
};

} // namespace

// An empty profile gives the default size, 785 by 630. On this screen left is (1024 - 785) / 2 =
// 119 and top is (768 - 630) / 2 = 69, with the half pixel dropped.
TEST(PlacementTest, DefaultIsCentredOnTheScreen) {
    MemoryProfile profile;
    const PlacementPlan plan = PlanRestore(ReadPlacement(profile), 1024, 768);
    EXPECT_EQ(plan.normal, (PlacementRect{119, 69, 904, 699}));
    EXPECT_EQ(plan.showCommand, kShowNormal);
    EXPECT_TRUE(plan.toolbarVisible);
    EXPECT_TRUE(plan.statusBarVisible);
}

// A first start opens wider or higher when the window asks for it, but never beyond the screen
// and never below the default size; a stored rectangle wins over any wish.
TEST(PlacementTest, FirstStartSizeFollowsTheWish) {
    struct Case {
        int screenWidth, screenHeight;
        PlacementSize wanted;
        PlacementRect expected;
    };
    // Width and height are settled separately: a wish of 1000 by 0 widens the window but leaves
    // the height at 630. In the last case the minimum wins over the screen limit, so left becomes
    // (640 - 785) / 2 = -72, rounded towards zero.
    const Case cases[] = {
        {1280, 1024, {}, {247, 197, 1032, 827}},
        {1280, 1024, {1000, 768}, {140, 128, 1140, 896}},
        {1280, 1024, {600, 400}, {247, 197, 1032, 827}},
        {1280, 1024, {2000, 1500}, {0, 0, 1280, 1024}},
        {1024, 768, {1000, 0}, {12, 69, 1012, 699}},
        // A screen smaller than the default keeps the default size.
        {640, 480, {1000, 700}, {-72, -75, 713, 555}},
    };
    for (const Case& c : cases) {
        MemoryProfile profile;
        EXPECT_EQ(
            PlanRestore(ReadPlacement(profile), c.screenWidth, c.screenHeight, c.wanted).normal,
            c.expected)
            << c.screenWidth << "x" << c.screenHeight << " wish " << c.wanted.width << "x"
            << c.wanted.height;
    }
    MemoryProfile stored;
    // Planted in the stored form: four numbers padded to four digits, left, top, right, bottom.
    stored.values["Window size/Rect"] = "0010 0020 0800 0600";
    EXPECT_EQ(PlanRestore(ReadPlacement(stored), 1280, 1024, {1000, 768}).normal,
              (PlacementRect{10, 20, 800, 600}));
}

TEST(PlacementTest, StoreAndRestoreRoundTrip) {
    MemoryProfile profile;
    const PlacementRect rect{10, 20, 800, 600};
    // The two bars get different values, so that swapping them on the way would be noticed.
    WritePlacement(profile, PlanStore(rect, kShowNormal, 0, true, false));
    EXPECT_EQ(profile.values["Window size/Rect"], "0010 0020 0800 0600");
    const PlacementPlan plan = PlanRestore(ReadPlacement(profile), 1024, 768);
    EXPECT_EQ(plan.normal, rect);
    EXPECT_EQ(plan.showCommand, kShowNormal);
    EXPECT_TRUE(plan.toolbarVisible);
    EXPECT_FALSE(plan.statusBarVisible);
}

// The show command and flags are not stored as such but rebuilt from icon and max. A minimized
// window with flags 2 is stored as icon 1, max 1 and comes back with flags 2; with flags 0 it has
// max 0.
TEST(PlacementTest, ShowStatesMapToIconAndMax) {
    struct Case {
        int showCommand, flags;
        int icon, max;
        int restoredShow, restoredFlags;
    };
    const Case cases[] = {
        {kShowNormal, 0, 0, 0, kShowNormal, 0},
        {kShowMaximized, 2, 0, 1, kShowMaximized, 2},
        {kShowMinimizedNoActive, 2, 1, 1, kShowMinimizedNoActive, 2},
        {kShowMinimizedNoActive, 0, 1, 0, kShowMinimizedNoActive, 0},
        {5, 0, 0, 0, kShowNormal, 0}, // any other state counts as normal
    };
    for (const Case& c : cases) {
        MemoryProfile profile;
        const StoredPlacement stored = PlanStore({1, 2, 300, 400}, c.showCommand, c.flags, 1, 1);
        EXPECT_EQ(stored.icon, c.icon) << c.showCommand;
        EXPECT_EQ(stored.max, c.max) << c.showCommand;
        WritePlacement(profile, stored);
        const PlacementPlan plan = PlanRestore(ReadPlacement(profile), 1024, 768);
        EXPECT_EQ(plan.showCommand, c.restoredShow);
        EXPECT_EQ(plan.flags, c.restoredFlags);
        EXPECT_EQ(plan.normal, (PlacementRect{1, 2, 300, 400}));
    }
}

TEST(PlacementTest, MalformedRectFallsBackToTheDefault) {
    // The last text has four valid numbers but is refused because its right edge, 50, lies left of
    // its left edge, 100.
    for (const char* text : {"", "0010 0020", "abc", "0100 0100 0050 0200"})
        EXPECT_FALSE(ParsePlacementRect(text).has_value()) << text;
    // A minus sign takes one of the four places, so -10 is written as -010.
    EXPECT_EQ(*ParsePlacementRect("-010 -020 0800 0600"), (PlacementRect{-10, -20, 800, 600}));
}

TEST(PlacementTest, RectOffEveryScreenMovesToThePrimary) {
    const PlacementRect primary{0, 0, 1024, 768};
    const PlacementRect second{1024, 0, 2304, 1024};
    const PlacementRect onSecond{1200, 100, 1985, 730};
    EXPECT_EQ(KeepOnScreen(onSecond, {primary, second}, primary), onSecond);
    // Once the second screen is gone, the window keeps its size of 785 by 630 and is centred on
    // the primary one.
    EXPECT_EQ(KeepOnScreen(onSecond, {primary}, primary), (PlacementRect{119, 69, 904, 699}));
    // Too big for the screen: shrunk to it.
    EXPECT_EQ(KeepOnScreen({3000, 0, 5000, 2000}, {primary}, primary), primary);
    // Partly visible is left alone.
    const PlacementRect partly{-700, 100, 85, 730};
    // Only the strip from 0 to 85 is on the screen, yet that is enough to leave the window where
    // it is.
    EXPECT_EQ(KeepOnScreen(partly, {primary}, primary), partly);
}

// Stricter than KeepOnScreen: a window that is only partly inside is moved too. Its size is kept
// unless it exceeds the area.
TEST(PlacementTest, FitInsideKeepsAWindowOnTheAvailableArea) {
    const PlacementRect area{0, 0, 1280, 860}; // a 1280 x 900 screen less a panel
    struct Case {
        const char* what;
        PlacementRect rect;
        PlacementRect fitted;
    } cases[] = {
        {"inside stays", {100, 100, 660, 620}, {100, 100, 660, 620}},
        {"past the right edge", {1000, 40, 1560, 560}, {720, 40, 1280, 560}},
        {"above and left", {-50, -20, 510, 500}, {0, 0, 560, 520}},
        {"past the bottom", {100, 700, 660, 1220}, {100, 340, 660, 860}},
        {"larger than the area", {200, 100, 1600, 1100}, {0, 0, 1280, 860}},
    };
    // Past the right edge, a width of 560 puts left at 1280 - 560 = 720; past the bottom, a height
    // of 520 puts top at 860 - 520 = 340.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitInside(c.rect, area), c.fitted);
    }
    // A second screen to the right: its own area.
    EXPECT_EQ(FitInside({2500, 40, 3060, 560}, {1280, 0, 2560, 1024}),
              (PlacementRect{2000, 40, 2560, 560}));
}

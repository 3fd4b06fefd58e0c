/*
 * Carries the main window's placement between the settings and a plan for showing it, working on
 * plain numbers without touching a window. At start ReadPlacement feeds PlanRestore, which falls
 * back to a centred default when no usable rectangle is stored; at the end PlanStore turns the
 * window's state back into values for WritePlacement. KeepOnScreen and FitInside are separate
 * corrections that neither direction calls, so a caller applies them itself.
 */
#include "core/navigation/Placement.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace dialmap {

std::string FormatPlacementRect(const PlacementRect& r) {
    // Four ints of up to 11 characters, three spaces and the final NUL need 48 bytes, so nothing
    // is cut off.
    char text[64];
    std::snprintf(text, sizeof text, "%04d %04d %04d %04d", r.left, r.top, r.right, r.bottom);
    return text;
}

std::optional<PlacementRect> ParsePlacementRect(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // The stream reads decimal, so the padding zeros do no harm: "0010" gives 10 and "-008" gives
    // -8. Text after the fourth number is ignored.
    std::istringstream in{std::string(text)};
    PlacementRect r;
    if (!(in >> r.left >> r.top >> r.right >> r.bottom))
        return std::nullopt;
    if (r.Width() <= 0 || r.Height() <= 0)
        return std::nullopt;
    return r;
}

PlacementRect DefaultPlacementRect(int screenWidth, int screenHeight, PlacementSize wanted) {
    // A larger wish is kept to the screen; the default size itself stays as it is, also on a
    // screen smaller than it.
    const auto fit = [](int fallback, int wish, int screen) {
        // The outer max matters when the screen is narrower than the default: a wish of 900 on a
        // 640 screen gives max(785, 640) = 785.
        return wish > fallback ? std::max(fallback, std::min(wish, screen)) : fallback;
    };
    const int width = fit(kDefaultWindowWidth, wanted.width, screenWidth);
    const int height = fit(kDefaultWindowHeight, wanted.height, screenHeight);
    // Negative when the window is wider than the screen, so it overhangs both sides: (640 - 785) /
    // 2 = -72.
    const int left = (screenWidth - width) / 2;
    const int top = (screenHeight - height) / 2;
    return {left, top, left + width, top + height};
}

namespace {

// Visible enough to be grabbed: a strip of the window at least this big lies on the screen.
bool ReachableOn(const PlacementRect& r, const PlacementRect& screen) {
    // Size of the overlap; negative when the two lie apart.
    const int w = std::min(r.right, screen.right) - std::max(r.left, screen.left);
    const int h = std::min(r.bottom, screen.bottom) - std::max(r.top, screen.top);
    // A window smaller than 40 by 20 has to be visible whole, as it could never reach the fixed
    // limits.
    return w >= std::min(40, r.Width()) && h >= std::min(20, r.Height());
}

} // namespace

PlacementRect KeepOnScreen(const PlacementRect& rect, const std::vector<PlacementRect>& screens,
                           const PlacementRect& primary) {
    // One screen alone must show enough; parts on several screens are not added up.
    for (const PlacementRect& screen : screens)
        if (ReachableOn(rect, screen))
            return rect;
    const int width = std::min(rect.Width(), primary.Width());
    const int height = std::min(rect.Height(), primary.Height());
    // The primary screen's own origin is added because it need not be at 0, 0.
    const int left = primary.left + (primary.Width() - width) / 2;
    const int top = primary.top + (primary.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

PlacementPlan PlanRestore(const StoredPlacement& stored, int screenWidth, int screenHeight,
                          PlacementSize wanted) {
    PlacementPlan plan;
    plan.normal =
        stored.rect ? *stored.rect : DefaultPlacementRect(screenWidth, screenHeight, wanted);
    // Minimized wins over maximized. With both stored, the flag keeps the maximized state for when
    // the window is restored.
    if (stored.icon == 1) {
        plan.showCommand = kShowMinimizedNoActive;
        plan.flags = stored.max == 1 ? kPlacementRestoreToMaximized : 0;
    } else if (stored.max == 1) {
        plan.showCommand = kShowMaximized;
        plan.flags = kPlacementRestoreToMaximized;
    }
    plan.toolbarVisible = stored.tool != 0;
    plan.statusBarVisible = stored.status != 0;
    return plan;
}

StoredPlacement PlanStore(const PlacementRect& normal, int showCommand, int flags,
                          bool toolbarVisible, bool statusBarVisible) {
    StoredPlacement stored;
    stored.rect = normal;
    if (showCommand == kShowMaximized) {
        stored.max = 1;
    } else if (showCommand == kShowMinimizedNoActive || showCommand == 2 || showCommand == 6) {
        // The flags count only while minimized: flags 2 stores icon 1 and max 1, which PlanRestore
        // turns back into show command 7 with flags 2.
        stored.icon = 1;
        stored.max = flags != 0 ? 1 : 0;
    }
    stored.tool = toolbarVisible ? 1 : 0;
    stored.status = statusBarVisible ? 1 : 0;
    return stored;
}

StoredPlacement ReadPlacement(PlacementProfile& profile) {
    StoredPlacement stored;
    stored.rect = ParsePlacementRect(profile.ReadString(kPlacementSection, kPlacementRectKey, ""));
    // The fallbacks equal the defaults of StoredPlacement: neither minimized nor maximized, both
    // bars shown.
    stored.icon = profile.ReadInt(kPlacementSection, kPlacementIconKey, 0);
    stored.max = profile.ReadInt(kPlacementSection, kPlacementMaxKey, 0);
    stored.tool = profile.ReadInt(kPlacementSection, kPlacementToolKey, 1);
    stored.status = profile.ReadInt(kPlacementSection, kPlacementStatusKey, 1);
    return stored;
}

void WritePlacement(PlacementProfile& profile, const StoredPlacement& p, bool hasToolbar,
                    bool hasStatusBar) {
    // Without a rectangle the key is not written, so the profile is not given an empty one.
    if (p.rect)
        profile.WriteString(kPlacementSection, kPlacementRectKey, FormatPlacementRect(*p.rect));
    profile.WriteInt(kPlacementSection, kPlacementIconKey, p.icon);
    profile.WriteInt(kPlacementSection, kPlacementMaxKey, p.max);
    if (hasToolbar)
        profile.WriteInt(kPlacementSection, kPlacementToolKey, p.tool);
    if (hasStatusBar)
        profile.WriteInt(kPlacementSection, kPlacementStatusKey, p.status);
}

PlacementRect FitInside(const PlacementRect& rect, const PlacementRect& area) {
    const int width = std::min(rect.Width(), area.Width());
    const int height = std::min(rect.Height(), area.Height());
    // The width was limited to the area first, so the upper bound cannot fall below the lower one,
    // which std::clamp requires. A rectangle from 900 to 1100 in an area from 0 to 1000 moves to
    // 800, just far enough to fit.
    const int left = std::clamp(rect.left, area.left, area.right - width);
    const int top = std::clamp(rect.top, area.top, area.bottom - height);
    return {left, top, left + width, top + height};
}

} // namespace dialmap

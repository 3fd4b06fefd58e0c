#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialmap {

// A window rectangle with exclusive right and bottom edges.
struct PlacementRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PlacementRect&) const = default;
};

// Keys of the settings section that remembers the main window.
inline constexpr const char* kPlacementSection = "Window size";
inline constexpr const char* kPlacementRectKey = "Rect";
inline constexpr const char* kPlacementIconKey = "icon";
inline constexpr const char* kPlacementMaxKey = "max";
inline constexpr const char* kPlacementToolKey = "tool";
inline constexpr const char* kPlacementStatusKey = "status";

constexpr int kDefaultWindowWidth = 785;
constexpr int kDefaultWindowHeight = 630;

// "%04d %04d %04d %04d" of left, top, right, bottom.
std::string FormatPlacementRect(const PlacementRect& rect);
// The four numbers of a stored rectangle; no value when the text is empty, does not hold four
// numbers, or describes an empty rectangle.
std::optional<PlacementRect> ParsePlacementRect(std::string_view text);

// What the window wants at first start beyond the default size (0: the default).
struct PlacementSize {
    int width = 0;
    int height = 0;
};

// The default window centred on a screen of the given size: the default size, or WANTED where
// that is larger, but never larger than the screen.
PlacementRect DefaultPlacementRect(int screenWidth, int screenHeight, PlacementSize wanted = {});

// A rectangle that lies on none of the screens is moved onto the primary screen (keeping its
// size as far as the screen allows, centred); any other is returned unchanged.
PlacementRect KeepOnScreen(const PlacementRect& rect, const std::vector<PlacementRect>& screens,
                           const PlacementRect& primary);

// RECT moved (and, when larger, shrunk) so that it lies wholly inside AREA.
PlacementRect FitInside(const PlacementRect& rect, const PlacementRect& area);

// Show commands and flags of a window placement.
constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;
constexpr int kShowMinimizedNoActive = 7;
constexpr int kPlacementRestoreToMaximized = 2;

// What is read from the settings.
struct StoredPlacement {
    std::optional<PlacementRect> rect;
    int icon = 0;
    int max = 0;
    int tool = 1;
    int status = 1;
};

struct PlacementPlan {
    PlacementRect normal;
    int showCommand = kShowNormal;
    int flags = 0;
    bool toolbarVisible = true;
    bool statusBarVisible = true;
};

// The placement to restore on first activation.
// With no stored rectangle the window opens as DefaultPlacementRect says.
PlacementPlan PlanRestore(const StoredPlacement& stored, int screenWidth, int screenHeight,
                          PlacementSize wanted = {});

// The values to store on destruction from the window's show command and placement flags.
StoredPlacement PlanStore(const PlacementRect& normal, int showCommand, int flags,
                          bool toolbarVisible, bool statusBarVisible);

// The settings the placement lives in (the program's profile file).
class PlacementProfile {
public:
    virtual ~PlacementProfile() = default;
    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& fallback) = 0;
    virtual int ReadInt(const std::string& section, const std::string& key, int fallback) = 0;
    virtual void WriteString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
    virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
};

StoredPlacement ReadPlacement(PlacementProfile& profile);
// The visibility of a bar that does not exist is not written.
void WritePlacement(PlacementProfile& profile, const StoredPlacement& placement,
                    bool hasToolbar = true, bool hasStatusBar = true);

} // namespace dialmap

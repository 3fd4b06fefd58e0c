#pragma once

#include "core/image/DeviceImage.h"
#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include <array>
#include <cstdint>
#include <span>

namespace dialmap {

// What a device profile sets besides the limits: the model class handed to the communication
// library and the twelve feature switches (switch i + 1 offers dial type i for new entries:
// 1 one-touch, 2 chain, 3 text, 4 group, 5 to 12 the program types).
struct ProfileState {
    int32_t deviceClass = 1;
    std::array<int32_t, 12> featureSwitches{};

    int32_t featureSwitch(int n) const { return featureSwitches.at(size_t(n - 1)); }
    void setFeatureSwitch(int n, int32_t on) { featureSwitches.at(size_t(n - 1)) = on; }
};

inline constexpr int kProfileFromBlock = -1;
inline constexpr int kBuiltInProfileCount = 5;

// Sets limits and profile state: -1 from the image's AbilityBlock (filling it with defaults
// first when byte 3 is not 21), 0 to 4 from a built-in profile (written back into the block);
// any other value only sets the item-36 count to 0.
void ApplyProfile(int profile, DeviceImage& image, DeviceLimits& limits, ProfileState& state);

// Writes the limits and feature switches into the image's AbilityBlock.
void WriteBackProfile(DeviceImage& image, const DeviceLimits& limits, const ProfileState& state);

// One line of the start page's model list: the model's name and the built-in profile that new
// data for it gets.
struct ModelChoice {
    StrId name;
    int profile;
};
// The model list of the interface language, in the order shown (the Japanese list has no CS
// models).
std::span<const ModelChoice> ModelChoices(Language language);
// The built-in profile for a position in that list; positions outside it give profile 4.
int ProfileForModelPosition(int position, Language language);

} // namespace dialmap

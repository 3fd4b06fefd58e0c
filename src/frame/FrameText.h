#pragma once

#include "platform/CodePage.h"

#include <QString>

// A frame text in the interface language: the frame's menus, tips and labels exist in English
// and Japanese, chosen by the interface language like every other text.
inline QString FrameText(const char* english, const char* japanese) {
    return QString::fromUtf8(dialmap::IsJapaneseInterface() ? japanese : english);
}

/*
 * Numbers the items of a device image and the kinds of its dial records. The ids are sparse within
 * the slot range, so kStoredItems, not a count from 0, tells which slots have storage.
 */
#pragma once

#include <cstdint>

namespace dialmap {

// Item ids of the device image. Slots run from 0 to kItemSlotCount - 1.
inline constexpr int kItemSlotCount = 162;

inline constexpr int IMG_ITEM1 = 1;
inline constexpr int IMG_ITEM2 = 2;
inline constexpr int IMG_SETTINGS = 3;
inline constexpr int IMG_NETWORK = 4;
inline constexpr int IMG_ITEM5 = 5;
inline constexpr int IMG_OWN_NUMBER = 33;
inline constexpr int IMG_OWN_NAME = 34;
inline constexpr int IMG_OWN_ID = 35;
inline constexpr int IMG_ITEM36 = 36;
inline constexpr int IMG_ITEM37 = 37;
inline constexpr int IMG_ITEM38 = 38;
inline constexpr int IMG_REMOTE_SW = 39;
inline constexpr int IMG_ITEM40 = 40;
inline constexpr int IMG_PERMIT_NUMBER = 41;
inline constexpr int IMG_PERMIT_ID = 42;
inline constexpr int IMG_NETFAX = 43;
inline constexpr int IMG_PERMIT_NUMBER_2 = 44;
inline constexpr int IMG_ABBR = 65;
// Shares the DialEntry layout with IMG_ABBR, but in memory its number buffer is sized from
// memberListLen instead of faxNumberBytes; in an image file both use the IMG_ABBR record size.
inline constexpr int IMG_DIAL = 66;
inline constexpr int IMG_ENC_BOX = 68;
inline constexpr int IMG_CONF_BOX = 69;
inline constexpr int IMG_RELAY_BOX = 70;
inline constexpr int IMG_ENC_KEY = 71;
inline constexpr int IMG_ITEM72 = 72;
// Absent from kStoredItems, so a loop over that list does not reach this id.
inline constexpr int IMG_DIAL_MEMBERS = 81;
inline constexpr int IMG_ITEM97 = 97;
inline constexpr int IMG_ITEM98 = 98;
inline constexpr int IMG_ITEM99 = 99;
inline constexpr int IMG_ITEM129 = 129;
inline constexpr int IMG_ITEM130 = 130;
inline constexpr int IMG_ITEM133 = 133;

// Every item that has storage, in id order.
inline constexpr int kStoredItems[] = {
    IMG_ITEM1,      IMG_ITEM2,           IMG_SETTINGS, IMG_NETWORK,       IMG_ITEM5,
    IMG_OWN_NUMBER, IMG_OWN_NAME,        IMG_OWN_ID,   IMG_ITEM36,        IMG_ITEM37,
    IMG_ITEM38,     IMG_REMOTE_SW,       IMG_ITEM40,   IMG_PERMIT_NUMBER, IMG_PERMIT_ID,
    IMG_NETFAX,     IMG_PERMIT_NUMBER_2, IMG_ABBR,     IMG_DIAL,          IMG_ENC_BOX,
    IMG_CONF_BOX,   IMG_RELAY_BOX,       IMG_ENC_KEY,  IMG_ITEM72,        IMG_ITEM97,
    IMG_ITEM98,     IMG_ITEM99,          IMG_ITEM129,  IMG_ITEM130,       IMG_ITEM133,
};

// DialEntry kinds.
inline constexpr uint32_t kKindOneTouch = 1;
inline constexpr uint32_t kKindChain = 2;
// Kinds are not the dial types of the feature switches: group is kind 3 but type 4, text kind 5
// but type 3.
inline constexpr uint32_t kKindGroup = 3;
// Here reserved2 holds two 16-bit codes swapped separately, so the kind must be known before the
// tail is converted.
inline constexpr uint32_t kKindProgram = 4;
inline constexpr uint32_t kKindText = 5;

} // namespace dialmap

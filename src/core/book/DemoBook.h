#pragma once

namespace dialmap {

class DeviceImage;
struct DeviceLimits;

// Fills an image (host order, storage present) with a small address book for people trying the
// program: abbreviated entries with English names and, in a Japanese book, Japanese names (CP932
// bytes; an English book gives those entries English names instead), one-touch, chain,
// group and program dials whose member lists are real tokens, relay boxes, confidential and
// encryption boxes, and encryption keys. Entries that the image's limits have no room for are
// left out. The one place to extend when new screens want demo data.
void SeedDemoBook(DeviceImage& image, bool japaneseNames = true);

// Fills the station's own data of an image (storage present, LIMITS its limits): own name (and a
// Japanese second name in a Japanese book), both own numbers, the own ID, and the network fax
// settings with example host, mail address and account (the password stays empty).
void SeedDemoStation(DeviceImage& image, const DeviceLimits& limits, bool japaneseNames = true);

} // namespace dialmap

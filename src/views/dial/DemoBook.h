#pragma once

namespace dialmap {

class DeviceImage;

// Fills an image (host order, storage present) with a small address book for people trying the
// program: abbreviated entries with English names and, in a Japanese book, Japanese names (CP932
// bytes; an English book gives those entries English names instead), one-touch, chain,
// group and program dials whose member lists are real tokens, relay boxes, confidential and
// encryption boxes, and encryption keys. Entries that the image's limits have no room for are
// left out. The one place to extend when new screens want demo data.
void SeedDemoBook(DeviceImage& image, bool japaneseNames = true);

} // namespace dialmap

/*
 * Supplies images and raw bytes for tests of the image file format. ProfileImage allocates an
 * image for a profile, Populate fills it with repeatable mixed data and PopulateLargest fills the
 * dial list with long groups. The remaining functions assemble a file by hand from a header,
 * sections and items, so that a test can compare or feed bytes that did not come from the writer.
 * Numbers in those bytes are little-endian.
 */
#include "ImageFileFixtures.h"

#include "core/format/ImageFile.h"

#include <cstring>
#include <random>

namespace dialmap::testing {

ProfileImage::ProfileImage(int profile) {
    // The profile has to come first, because the allocation uses the limits it fills in.
    ApplyProfile(profile, image, limits, state);
    AllocateItems(image, limits);
}

namespace {

// Clears the field and then copies as much as fits; text that fills the field leaves no zero at
// the end.
void Text(std::span<uint8_t> field, const std::string& text) {
    std::fill(field.begin(), field.end(), uint8_t(0));
    std::memcpy(field.data(), text.data(), std::min(text.size(), field.size()));
}

// The standard fixes the output of mt19937, so a seed gives the same bytes on each platform. All
// fields draw from one sequence, so adding or moving a call changes the data of those after it.
void Random(std::span<uint8_t> field, std::mt19937& rng) {
    for (auto& b : field)
        b = uint8_t(rng());
}

} // namespace

void MarkAllToSend(DeviceImage& image) {
    // Only the listed items are marked; any other item keeps its flag.
    for (int id :
         {3, 33, 34, 35, 38, 39, 40, 41, 42, 68, 69, 70, 72, 65, 66, 37, 71, 4, 43, 133, 5, 44})
        image.items[size_t(id)].toSend = 1;
}

void Populate(DeviceImage& image, uint32_t seed) {
    std::mt19937 rng(seed);
    const DeviceLimits& l = image.layout();
    for (int id : {IMG_SETTINGS, IMG_NETWORK, IMG_ITEM37, IMG_ITEM38, IMG_ITEM40, IMG_ITEM133,
                   IMG_ITEM5, IMG_PERMIT_NUMBER_2})
        Random(image.item(id), rng);
    // Replaces one word of the random settings, so it must stay after the loop above.
    image.setSettingsWord(17, 1);
    image.item(IMG_REMOTE_SW)[0] = 5;
    Random(image.item(IMG_ITEM72).subspan(0, 64), rng);

    auto own = image.ownNumber();
    own.setSet1(1);
    own.setSet2(1);
    own.number2()[0] = 0x12;
    for (size_t i = 0; i < image.ownCount(); ++i) {
        image.ownName(i).setSet(1);
        Text(image.ownName(i).name(), "OWN NAME");
        Text(image.ownName(i).name2(), "SECOND");
        // Adding the position gives each record its own code, which shows records stored in the
        // wrong order.
        image.ownId(i).setCode(uint16_t(0x1234 + i));
    }
    image.permitNumber(0).setSet(1);
    image.permitNumber(0).number()[0] = 0x45;
    image.permitId(1).setSet(1);
    image.permitId(1).setCode(0x2222);

    auto netfax = image.netfax();
    netfax.setTxFolder1(3);
    // The two bytes differ, so a wrong byte order changes the value. Several numbers below are
    // chosen the same way.
    netfax.setRxFolder2(0x0102);
    netfax.setText(layout::NetfaxHost, "mail.example.test");
    netfax.setText(layout::NetfaxMail, "admin@example.test");
    netfax.setText(layout::NetfaxTxName, "send");
    netfax.setText(layout::NetfaxRxName, "recv");
    // Account and password are written only when the layout has the extended form.
    if (l.netfaxExtended) {
        netfax.setText(layout::NetfaxAccount, "account");
        netfax.setText(layout::NetfaxPassword, "secret");
    }

    // The steps in this and the following loops leave free records between registered ones, so
    // both states occur within one list.
    for (size_t i = 0; i < image.encBoxCount(); i += 2) {
        auto box = image.encBox(i);
        box.setRegistered(1);
        box.setBoxNumber(uint16_t(i));
        box.setSetting32(0x01020304);
        box.setKeyNo(3);
    }
    for (size_t i = 0; i < image.confBoxCount(); i += 7) {
        image.confBox(i).setRegistered(1);
        image.confBox(i).setSetting(0x0506);
    }
    for (size_t i = 0; i < image.relayBoxCount(); i += 3) {
        auto box = image.relayBox(i);
        box.setRegistered(1);
        box.setSetting2(0x0A0B0C0D);
        Random(box.destinations(), rng);
        Random(box.reportAddress(), rng);
    }
    for (size_t i = 0; i < image.encKeyCount(); i += 4) {
        image.encKey(i).setRegistered(1);
        Random(image.encKey(i).key(), rng);
    }

    const size_t fileNumber = layout::AbbrNumberSize(l);
    for (size_t i = 0; i < image.abbrCount(); i += 3) {
        auto e = image.abbr(i);
        e.setRegistered(1);
        e.setKind(i % 2);
        e.setSearchChar(uint16_t('A' + i % 26));
        Text(e.name(), "ABBR " + std::to_string(i));
        // Random bytes cover only the part of the number field given by AbbrNumberSize; the rest
        // is not filled here.
        Random(e.number().subspan(0, fileNumber), rng);
        e.setSpeed(2);
        e.setDialMode(1);
        e.setEncKeyNo(uint16_t(i % 20));
        e.setEncBoxNo(0x0203);
    }
    const size_t listLen = size_t(l.memberListLen);
    for (size_t i = 0; i < image.dialCount(); i += 2) {
        auto e = image.dial(i);
        // Runs through kinds 1 to 5 over the even positions: 0 gives 1, 2 gives 2, 8 gives 5 and
        // 10 starts again at 1.
        const uint32_t kind = uint32_t(1 + (i / 2) % 5);
        e.setRegistered(1);
        e.setKind(kind);
        e.setSearchChar(uint16_t('a' + i % 26));
        Text(e.name(), "DIAL " + std::to_string(i));
        // Groups and programs keep a member list in the number field, which is longer than a fax
        // number, so the filled length follows the kind.
        if (kind == kKindGroup || kind == kKindProgram)
            Random(e.number().subspan(0, listLen), rng);
        else
            Random(e.number().subspan(0, fileNumber), rng);
        if (kind == kKindOneTouch || kind == kKindProgram) {
            e.setSpeed(kind);
            e.setReserved1(0x00123400);
            e.setDialMode(0x00567800);
            e.setReserved2First(0x1111);
            e.setReserved2Second(0x2222);
            e.setEncKeyNo(7);
        }
        if (kind == kKindOneTouch)
            e.setEncBoxNo(0x0304);
        Random(e.subAddress(), rng);
    }
    MarkAllToSend(image);
}

void PopulateLargest(DeviceImage& image) {
    const DeviceLimits& l = image.layout();
    const size_t fileNumber = layout::AbbrNumberSize(l);
    for (size_t i = 0; i < image.dialCount(); ++i) {
        auto e = image.dial(i);
        e.setRegistered(1);
        Text(e.name(), "DIAL " + std::to_string(i));
        if (i < 50) {
            e.setKind(kKindGroup);
            auto list = e.number();
            for (size_t m = 0; m < size_t(l.maxMembers); ++m) {
                // Members are numbered high byte first, so member 300 is stored as 01 2C. They
                // only need to differ and are not real tokens.
                list[2 * m] = uint8_t(m >> 8);
                list[2 * m + 1] = uint8_t(m);
            }
            // Ends the list after the last pair, so the field needs at least one byte more than
            // twice maxMembers.
            list[2 * size_t(l.maxMembers)] = 0xFF;
        } else {
            e.setKind(kKindOneTouch);
            std::fill_n(e.number().data(), fileNumber, uint8_t(0x12));
            e.setSpeed(1);
        }
    }
    MarkAllToSend(image);
}

void AppendLE16(QByteArray& out, uint16_t v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
// Writes the low half first, so 0x01020304 comes out as 04 03 02 01.
void AppendLE32(QByteArray& out, uint32_t v) {
    AppendLE16(out, uint16_t(v));
    AppendLE16(out, uint16_t(v >> 16));
}

QByteArray Header() {
    QByteArray h(int(kImageHeaderSize), '\0');
    std::memcpy(h.data(), kImageSignature, sizeof kImageSignature);
    // Copies the 12 letters without their terminator; the zero fill of the header ends the text.
    std::memcpy(h.data() + 140, "carried text", 12);
    h[422] = 7; // model code
    h[424] = 'X';
    return h;
}

// The length counts the body alone, not the six bytes of type and length, so a body of 3 bytes
// adds 9 to the file.
void AppendSection(QByteArray& out, uint16_t type, const QByteArray& body) {
    AppendLE16(out, type);
    AppendLE32(out, uint32_t(body.size()));
    out.append(body);
}

// Has the same layout as a section, with the item id in place of the type.
void AppendItem(QByteArray& out, uint16_t id, const QByteArray& body) {
    AppendLE16(out, id);
    AppendLE32(out, uint32_t(body.size()));
    out.append(body);
}

// Wraps the image's capability block, unchanged and in full, in a section of type 9, so that a
// file built by hand describes the same device as the image.
QByteArray AbilitySection(const DeviceImage& image) {
    QByteArray out;
    AppendSection(out, 9,
                  QByteArray(reinterpret_cast<const char*>(image.ability.bytes.data()),
                             int(AbilityBlock::kSize)));
    return out;
}

} // namespace dialmap::testing

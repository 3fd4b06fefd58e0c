/*
 * Fills device images with address book entries packed in the form the device stores. FillBook
 * makes a small varied book in which entries refer to each other, and FillLargestBook registers
 * all entries with long member lists. Both take field sizes and token numbering from the image's
 * own layout, so the image must have its profile applied and its items allocated beforehand.
 * Positions in the image count from 0, while dial and chain tokens carry numbers from 1, so
 * DialToken(1) means image.dial(0).
 */
#include "DialBookFixtures.h"

#include "core/book/MemberTokens.h"
#include "core/image/ItemIds.h"
#include "core/image/ItemLayout.h"
#include "core/rules/FieldEncoding.h"

#include <algorithm>

namespace dialmap::testing {

namespace {

// Packs into the part of the name field that this device uses; bytes beyond dialNameLen are left
// alone.
void Name(DialEntryRef e, const DeviceLimits& l, const std::string& text) {
    PackName(text, e.name().first(size_t(l.dialNameLen)), 0, false);
}

void Transmission(DialEntryRef e, const DeviceLimits& l, int mode, const std::string& number) {
    PackNumber(number, e.number().first(size_t(l.faxNumberBytes)), 1);
    // Modes 0, 1 and 2 give speeds 1, 2 and 0, so speed and mode differ in each entry and cannot
    // be mistaken for one another.
    e.setSpeed(uint32_t(mode + 1) % 3);
    e.setReserved1(1);
    e.setDialMode(uint32_t(mode));
    e.setReserved2(0);
    // The key, box and subaddress fields are first set to their empty value, and then only those
    // of the mode are filled. Without this an entry could keep values of a mode it does not have.
    e.setEncKeyNo(0xFF);
    e.setEncBoxNo(0xFFFF);
    std::ranges::fill(e.subAddress(), uint8_t(0xFF));
    std::ranges::fill(e.subPassword(), uint8_t(0xFF));
    if (mode == 1) {
        e.setEncKeyNo(5);
        e.setEncBoxNo(PackCode("0012", 1));
    } else if (mode == 2) {
        PackNumber("1234", e.subAddress(), 1);
        PackNumber("99", e.subPassword(), 1);
    }
}

// Builds a member list whose mix depends on the seed. With abbreviated entries present, seed 0 and
// count 4 give abbreviated 0, dial 61, chain 53 and dial 72.
std::string Members(const DeviceLimits& l, size_t abbrCount, size_t count, size_t seed) {
    const bool hex = l.hexTokenIndex != 0;
    std::string text;
    for (size_t m = 0; m < count; ++m) {
        const size_t k = seed + m;
        switch (k % 4) {
        case 0:
            // A device without abbreviated entries gets a dial token instead, which also avoids a
            // remainder by zero.
            if (abbrCount) {
                // The remainder keeps the number inside the list and inside the range used for a
                // token: below 256 in hexadecimal numbering, below 100 in decimal.
                text += *AbbrToken(int(k % std::min<size_t>(abbrCount, hex ? 256 : 100)), hex);
                break;
            }
            [[fallthrough]];
        case 1:
            text += *DialToken(int(60 + k % 300), hex);
            break;
        case 2:
            // A chain token is followed by a dial token and the pair counts as two members.
            // Numbers 51 to 59 fall on the positions that FillLargestBook registers as chains.
            text += *ChainToken(int(51 + k % 9), hex) + *DialToken(int(70 + k % 200), hex);
            ++m;
            break;
        default:
            // The chain step above skips the value after it, so this case is reached only as the
            // first member, when the seed leaves remainder 3.
            text += TypedToken(std::to_string(10 + k % 90));
            break;
        }
    }
    return text;
}

} // namespace

void PutGroup(DeviceImage& image, size_t index, const std::string& members) {
    const DeviceLimits& l = image.layout();
    DialEntryRef e = image.dial(index);
    e.setRegistered(1);
    e.setKind(kKindGroup);
    e.setIndex(uint16_t(index));
    e.setReserved2(0);
    Name(e, l, "GROUP " + std::to_string(index));
    PackMemberList(members, e.number().first(size_t(l.memberListLen)));
}

void FillBook(DeviceImage& image) {
    const DeviceLimits& l = image.layout();
    const bool hex = l.hexTokenIndex != 0;
    for (size_t i = 0; i < std::min<size_t>(image.abbrCount(), 6); ++i) {
        // Modes go by position, so entries 0, 1, 2, 4 and 5 get modes 0, 1, 2, 1 and 2.
        if (i == 3)
            continue; // a free entry between registered ones
        DialEntryRef e = image.abbr(i);
        e.setRegistered(1);
        e.setKind(0);
        e.setSearchChar(uint16_t(i + 1));
        Name(e, l, "ABBR " + std::to_string(i));
        Transmission(e, l, int(i % 3), "03-1234 " + std::to_string(i));
    }
    // Registers the record for key number 5, which Transmission stores in mode 1 entries; key
    // numbers count from 1, records from 0.
    image.encKey(4).setRegistered(1);

    DialEntryRef one = image.dial(0);
    one.setRegistered(1);
    one.setKind(kKindOneTouch);
    Name(one, l, "ONE TOUCH");
    Transmission(one, l, 1, "0451112222");

    DialEntryRef chain = image.dial(2);
    chain.setRegistered(1);
    chain.setKind(kKindChain);
    // The chain gets a search character only where the layout has this tag set.
    if (l.dialKind2Tag == 1)
        chain.setSearchChar(7);
    chain.setReserved2(0);
    Name(chain, l, "CHAIN");
    PackNumber("0123", chain.number().first(size_t(l.faxNumberBytes)), 1);

    // Covers the token forms in one list: a dial, a chain leading into a dial, a typed number, a
    // typed number with subaddress and a password. Abbreviated tokens go in front when the device
    // has such entries.
    std::string members = *DialToken(1, hex) + *ChainToken(3, hex) + *DialToken(1, hex) +
                          TypedToken("0451234") + TypedSubToken("12", "0459876") +
                          PasswordToken("99");
    if (image.abbrCount())
        members = *AbbrToken(0, hex) + *AbbrToken(2, hex) + members;
    PutGroup(image, 3, members);

    DialEntryRef program = image.dial(4);
    program.setRegistered(1);
    program.setKind(kKindProgram);
    program.setSearchChar(3);
    Name(program, l, "PROGRAM");
    PackMemberList(*DialToken(1, hex), program.number().first(size_t(l.memberListLen)));
    program.setSpeed(2);
    // The values in these fields differ from each other, so a field that is lost or swapped in a
    // conversion can be seen.
    program.setReserved1(0x00123400);
    program.setDialMode(0x00567800);
    program.setReserved2First(0x1111);
    program.setReserved2Second(0xFFFF);
    program.setEncKeyNo(7);

    DialEntryRef text = image.dial(5);
    text.setRegistered(1);
    text.setKind(kKindText);
    text.setReserved2(0);
    Name(text, l, "TEXT");
    // The rest of the text area is cleared because the copy below writes five letters and no
    // terminator.
    std::ranges::fill(text.number().first(size_t(l.faxNumberDigits)), uint8_t(0));
    std::ranges::copy(std::string("HELLO"), text.number().begin());

    DialEntryRef unknown = image.dial(6);
    unknown.setRegistered(1);
    unknown.setKind(9);
    unknown.setReserved2(0x01020304);
    // Gives neighbouring bytes different values, wrapping at 256: byte 37 is 259 and is stored as
    // 3.
    for (size_t b = 0; b < unknown.number().size(); ++b)
        unknown.number()[b] = uint8_t(b * 7);

    RelayBoxRef box = image.relayBox(1);
    box.setRegistered(1);
    box.setSubAddress(PackCode("1234", 1));
    box.setPassword(PackCode("0000", 1));
    box.setSetting1(1);
    box.setSetting2(1);
    PackMemberList(*DialToken(1, hex), box.reportAddress());
    PackMemberList(*ChainToken(3, hex) + *DialToken(1, hex) + TypedToken("0312"),
                   box.destinations());
}

void FillLargestBook(DeviceImage& image) {
    const DeviceLimits& l = image.layout();
    for (size_t i = 0; i < image.abbrCount(); ++i) {
        DialEntryRef e = image.abbr(i);
        e.setRegistered(1);
        Name(e, l, "ABBR " + std::to_string(i));
        Transmission(e, l, int(i % 3), "0312345" + std::to_string(i));
    }
    for (size_t i = 0; i < image.dialCount(); ++i) {
        DialEntryRef e = image.dial(i);
        if (i < 50) {
            // The position serves as seed, so neighbouring groups start at different points of the
            // token mix.
            PutGroup(image, i, Members(l, image.abbrCount(), size_t(l.maxMembers), i));
            continue;
        }
        e.setRegistered(1);
        // Positions 50 to 59 are dial numbers 51 to 60, which covers the chain numbers that
        // Members uses.
        e.setKind(i >= 50 && i < 60 ? kKindChain : kKindOneTouch);
        Name(e, l, "DIAL " + std::to_string(i));
        // Adding 1000000 keeps the number at the same length for each position, as in 0451000060.
        Transmission(e, l, int(i % 3), "045" + std::to_string(1000000 + i));
    }
    for (size_t i = 0; i < image.relayBoxCount(); ++i) {
        RelayBoxRef box = image.relayBox(i);
        box.setRegistered(1);
        box.setSubAddress(PackCode("1234", 1));
        box.setPassword(PackCode("5678", 1));
        box.setSetting1(1);
        box.setSetting2(1);
        PackMemberList(Members(l, image.abbrCount(), 2, i), box.reportAddress());
        PackMemberList(Members(l, image.abbrCount(), 40, i), box.destinations());
    }
}

} // namespace dialmap::testing

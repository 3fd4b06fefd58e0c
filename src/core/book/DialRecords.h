#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The working copies of the address-book lists. Texts are bytes of the interface code page.
namespace dialmap {

// One abbreviated dial; the array index is its number.
struct AbbrWorkRecord {
    int32_t registered = 0;
    int32_t number = 0;
    std::string name;
    std::string faxNumber;
    int32_t speed = 0;       // SpeedStr row
    int32_t deviceValue = 1; // carried unchanged from the image
    int32_t searchChar = 0;
    int32_t dialMode = 0;    // 0 normal, 1 encryption, 2 subaddress (q_dialmode row)
    std::string encKeyNo;    // two decimal digits, mode 1
    std::string encBoxNo;    // four characters, mode 1
    std::string subAddress;  // mode 2
    std::string subPassword; // mode 2

    bool operator==(const AbbrWorkRecord&) const = default;
};

// Working kinds of a dial entry.
inline constexpr int32_t kWorkOneTouch = 0;
inline constexpr int32_t kWorkChain = 1;
inline constexpr int32_t kWorkText = 2; // kept as read, never created
inline constexpr int32_t kWorkGroup = 3;
inline constexpr int32_t kWorkProgramFirst = 4; // program type = kind − 4
inline constexpr int32_t kWorkProgramLast = 11;

// One dial entry; the array index is its dial number − 1.
struct DialWorkRecord {
    int32_t registered = 0;
    int32_t index = 0;
    int32_t kind = kWorkOneTouch;
    std::string name;
    // One-touch: fax number; chain: its digits; text kind: the text; group and program kinds:
    // the member list (token text).
    std::string number;
    int32_t speed = 0;
    int32_t deviceValue = 1;
    int32_t searchChar = 0;
    int32_t dialMode = 0;
    std::string encKeyNo;
    std::string encBoxNo;
    std::string subAddress;
    std::string subPassword;
    std::array<std::string, 4> program; // program strings 1 to 4
    int32_t programValue = 0;
    // A registered entry of an image kind this program does not know. It has no row and is
    // never written back, so the image keeps it as the device sent it.
    bool carried = false;
    // The image record as read (host order). Writing starts from it, so that the fields this
    // program does not edit (a chain's speed, the tail of group, program and text entries) stay
    // with the entry wherever it moves; an entry made here starts from the free values.
    std::vector<uint8_t> stored;

    bool holdsMemberList() const {
        return registered == 1 && !carried && kind >= kWorkGroup && kind <= kWorkProgramLast;
    }
    bool isProgram() const { return kind >= kWorkProgramFirst && kind <= kWorkProgramLast; }
    bool operator==(const DialWorkRecord&) const = default;
};

// One subaddress relay box; the array index is its box index.
struct RelayBoxWorkRecord {
    int32_t registered = 0;
    int32_t boxIndex = 0;
    std::string subAddress;
    std::string password;
    int32_t printHere = 0;     // on = 1
    int32_t reportSetting = 0; // report to the return address, on = 1
    std::string reportList;    // token text
    std::string destinations;  // token text

    bool operator==(const RelayBoxWorkRecord&) const = default;
};

inline AbbrWorkRecord FreeAbbrRecord(int32_t number) {
    AbbrWorkRecord r;
    r.number = number;
    return r;
}
inline DialWorkRecord FreeDialRecord(int32_t index) {
    DialWorkRecord r;
    r.index = index;
    return r;
}
inline RelayBoxWorkRecord FreeRelayBoxRecord(int32_t boxIndex) {
    RelayBoxWorkRecord r;
    r.boxIndex = boxIndex;
    return r;
}

// Destination classes kept per entry (abbreviated entries first, then dial entries).
enum DestinationClass : uint32_t {
    kClassNone = 0,
    kClassAbbrNormal = 1,
    kClassEncryptionNoKey = 2,
    kClassEncryptionKey = 3,
    kClassSubaddress = 4,
    kClassOneTouch = 5,
    kClassChain = 6,
    kClassGroup = 7,
    kClassGroupNoKey = 8,
    kClassGroupKey = 9,
    kClassProgram = 10,
    kClassText = 11,
};

} // namespace dialmap

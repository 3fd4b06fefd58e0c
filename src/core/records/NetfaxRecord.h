#pragma once

#include <cstdint>
#include <string>

namespace dialmap {

class DeviceImage;
struct DeviceLimits;

// The working copy of the network fax settings screen: words 1 to 4 of IMG_NETWORK as choices
// and the IMG_NETFAX record as texts (interface code-page bytes).
//
// A choice is 1 (ON), 0 (OFF) or -1 (no button chosen: the stored word was neither 0 nor 1);
// written back, -1 keeps the stored word. The file type is the index of the combo box, -1 when
// the stored word is not an index of it.
struct NetfaxRecord {
    int32_t orvexRx = 0;
    int32_t printHere = 0;
    int32_t saveTxOriginal = 0;
    int32_t fileType = 0;
    std::string rxFileName;
    std::string rxFolder1;
    std::string rxFolder2;
    std::string txFileName;
    std::string txFolder1;
    std::string txFolder2;
    std::string host;
    std::string mail;
    std::string account;
    std::string password;
};

enum class NetfaxField {
    RxFileName,
    RxFolder1,
    RxFolder2,
    TxFileName,
    TxFolder1,
    TxFolder2,
    Host,
    Mail,
    Account,
    Password
};

// Longest input of each field: file names and folders in characters, the others in bytes.
struct NetfaxLimits {
    int fileNameChars = 0; // N - 1, where N depends on the device class
    int folderChars = 3;
    int hostBytes = 0;
    int mailBytes = 0;
    int accountBytes = 0;
    int passwordBytes = 0;
};
NetfaxLimits NetfaxInputLimits(const DeviceLimits& limits, int deviceClass);

// Whether the port-2 folders can be edited: the Japanese layout shows them, and the device must
// have a second port. Folders that cannot be edited are carried: neither checked nor written.
bool NetfaxPort2Editable(const DeviceLimits& limits, bool japaneseLayout);

// Image to record.
void ShowNetfax(const DeviceImage& image, NetfaxRecord& record);

// Checks the file names and folders (non-empty; folders 1 to 100), then the host (empty, an IPv4
// address or a host name) and the administrator's mail address (empty or local@domain). A host
// or address that equals the one in STORED (what the image held) is accepted as it stands: the
// device holds it already. On refusal answers false and names the first field at fault.
bool CheckNetfax(const NetfaxRecord& record, bool port2Editable, NetfaxField* bad = nullptr,
                 const NetfaxRecord* stored = nullptr);

// An IPv4 address in dotted decimal (four numbers 0 to 255) or a host name (labels of letters,
// digits and hyphens, 1 to 63 bytes, no hyphen at either end, one final period allowed). A text
// of digits and periods only counts as an address.
bool IsHostOrIpv4(const std::string& text);
// local@domain: a local part of mail-address characters without a period at either end or two
// in a row, and a domain that is a host name or an IPv4 address in brackets.
bool IsMailAddressForm(const std::string& text);

// Record to image; the record must pass CheckNetfax. Reformats the written folders ("%03d").
void StoreNetfax(NetfaxRecord& record, DeviceImage& image, bool port2Editable);

// A folder number as shown: three digits at least.
std::string FolderText(uint32_t folder);

} // namespace dialmap

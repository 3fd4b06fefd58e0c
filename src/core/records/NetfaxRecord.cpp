/*
 * Carries the network fax settings from a device image into an editable record and back, and
 * checks them in between. ShowNetfax fills the record, CheckNetfax judges the edited texts, and
 * StoreNetfax writes the result into the image. The network words and the fax record are tested
 * for presence separately, so an image with just one of them is still served for that part. Port-2
 * folders take part in checking and storing only when the caller says they are editable; both
 * calls need the same answer.
 */
#include "core/records/NetfaxRecord.h"

#include "core/image/DeviceImage.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace dialmap {

namespace {

constexpr int kFolderMin = 1;
constexpr int kFolderMax = 100;

// The comparison is unsigned, so a huge word cannot slip through as a negative index. With a count
// of 2, word 1 gives 1 and word 2 gives -1.
int32_t Choice(uint32_t word, uint32_t count) {
    return word < count ? int32_t(word) : -1;
}

// A folder text as a number; none when it is empty, not all digits or out of range.
std::optional<int> Folder(const std::string& text) {
    // Six digits at most keep the sum within int. Leading zeros are fine: "007" is 7.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < kFolderMin || value > kFolderMax)
        return std::nullopt;
    return value;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Keeps empty parts: "1..2" gives "1", "" and "2", and an empty text gives one empty part. The
// address and host checks rely on this to refuse doubled periods.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool IsIpv4(const std::string& text) {
    const std::vector<std::string> parts = Split(text, '.');
    if (parts.size() != 4)
        return false;
    for (const std::string& part : parts) {
        // Must come before std::stoi, which throws on text without a number; three digits also
        // cannot overflow it.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigit))
            return false;
        if (std::stoi(part) > 255)
            return false;
    }
    return true;
}

bool IsHostLabel(const std::string& label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    return std::all_of(label.begin(), label.end(),
                       [](char c) { return IsLetterOrDigit(c) || c == '-'; });
}

// Has to hold before image.netfax() is used: the item must be at least as large as the record in
// this image's layout.
bool HasNetfax(const DeviceImage& image) {
    return image.hasItems() &&
           image.item(IMG_NETFAX).size() >= layout::MakeNetfaxLayout(image.layout()).memorySize;
}
bool HasNetwork(const DeviceImage& image) {
    return image.hasItems() && image.item(IMG_NETWORK).size() >= 20;
}

} // namespace

bool IsHostOrIpv4(const std::string& text) {
    if (text.empty())
        return false;
    // Digits and periods alone are judged only as an address, so "1.2.3" is refused instead of
    // passing as a host name of three labels.
    if (std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.'; }))
        return IsIpv4(text);
    std::string name = text;
    // Only one final period is dropped: "a.b." is checked as "a.b", while "a.." leaves an empty
    // last label and fails.
    if (name.back() == '.')
        name.pop_back();
    const std::vector<std::string> labels = Split(name, '.');
    return std::all_of(labels.begin(), labels.end(), IsHostLabel);
}

bool IsMailAddressForm(const std::string& text) {
    const size_t at = text.find('@');
    if (at == std::string::npos || text.find('@', at + 1) != std::string::npos)
        return false;
    const std::string local = text.substr(0, at);
    const std::string domain = text.substr(at + 1);
    static constexpr std::string_view kLocalSymbols = "!#$%&'*+-/=?^_`{|}~.";
    if (local.empty() || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string::npos)
        return false;
    if (!std::all_of(local.begin(), local.end(), [](char c) {
            return IsLetterOrDigit(c) || kLocalSymbols.find(c) != std::string_view::npos;
        }))
        return false;
    if (domain.size() > 2 && domain.front() == '[' && domain.back() == ']')
        return IsIpv4(domain.substr(1, domain.size() - 2));
    return IsHostOrIpv4(domain);
}

std::string FolderText(uint32_t folder) {
    char text[16];
    std::snprintf(text, sizeof text, "%03u", unsigned(folder));
    return text;
}

NetfaxLimits NetfaxInputLimits(const DeviceLimits& limits, int deviceClass) {
    NetfaxLimits result;
    // Class 3 has a fixed n of 6, so 5 characters; elsewhere a length of 20 gives n = 15 and 14
    // characters. The lower bound of 0 keeps a length of 0 from giving a negative limit.
    const int n = deviceClass == 3 ? 6 : limits.netfaxFileNameLen - 5;
    result.fileNameChars = std::max(n - 1, 0);
    result.hostBytes = std::max(limits.netfaxHostLen - 1, 0);
    result.mailBytes = std::max(limits.netfaxMailLen - 1, 0);
    result.accountBytes = std::max(limits.netfaxAccountLen - 1, 0);
    result.passwordBytes = std::max(limits.netfaxPasswordLen - 1, 0);
    return result;
}

bool NetfaxPort2Editable(const DeviceLimits& limits, bool japaneseLayout) {
    return japaneseLayout && limits.secondPort == 1;
}

void ShowNetfax(const DeviceImage& image, NetfaxRecord& record) {
    // Starts from defaults so that nothing of an earlier image remains; a part the image lacks
    // shows as zeros or empty texts.
    record = NetfaxRecord();
    if (HasNetwork(image)) {
        record.orvexRx = Choice(image.networkWord(1), 2);
        record.printHere = Choice(image.networkWord(2), 2);
        record.saveTxOriginal = Choice(image.networkWord(3), 2);
        record.fileType = Choice(image.networkWord(4), 2);
    }
    if (!HasNetfax(image))
        return;
    const ConstNetfaxRef netfax = image.netfax();
    // Folders are shown as stored, without a range check: a stored 0 appears as "000", which
    // CheckNetfax refuses if that folder is checked.
    record.rxFolder1 = FolderText(netfax.rxFolder1());
    record.rxFolder2 = FolderText(netfax.rxFolder2());
    record.txFolder1 = FolderText(netfax.txFolder1());
    record.txFolder2 = FolderText(netfax.txFolder2());
    record.rxFileName = netfax.text(layout::NetfaxRxName);
    record.txFileName = netfax.text(layout::NetfaxTxName);
    record.host = netfax.text(layout::NetfaxHost);
    record.mail = netfax.text(layout::NetfaxMail);
    record.account = netfax.text(layout::NetfaxAccount);
    record.password = netfax.text(layout::NetfaxPassword);
}

bool CheckNetfax(const NetfaxRecord& record, bool port2Editable, NetfaxField* bad,
                 const NetfaxRecord* stored) {
    // The order of the rows decides which field is reported when several are wrong. The texts are
    // references into RECORD, not copies.
    const struct {
        const std::string& text;
        NetfaxField field;
        bool folder;
        bool checked;
    } fields[] = {
        {record.rxFileName, NetfaxField::RxFileName, false, true},
        {record.rxFolder1, NetfaxField::RxFolder1, true, true},
        {record.rxFolder2, NetfaxField::RxFolder2, true, port2Editable},
        {record.txFileName, NetfaxField::TxFileName, false, true},
        {record.txFolder1, NetfaxField::TxFolder1, true, true},
        {record.txFolder2, NetfaxField::TxFolder2, true, port2Editable},
    };
    for (const auto& f : fields) {
        if (!f.checked)
            continue;
        const bool ok = f.folder ? Folder(f.text).has_value() : !f.text.empty();
        if (!ok) {
            if (bad)
                *bad = f.field;
            return false;
        }
    }
    // An empty host or address is what a device without the function holds; it stays allowed.
    const bool hostKept = stored && stored->host == record.host;
    if (!hostKept && !record.host.empty() && !IsHostOrIpv4(record.host)) {
        if (bad)
            *bad = NetfaxField::Host;
        return false;
    }
    const bool mailKept = stored && stored->mail == record.mail;
    if (!mailKept && !record.mail.empty() && !IsMailAddressForm(record.mail)) {
        if (bad)
            *bad = NetfaxField::Mail;
        return false;
    }
    return true;
}

void StoreNetfax(NetfaxRecord& record, DeviceImage& image, bool port2Editable) {
    if (HasNetwork(image)) {
        // A choice of -1 (the stored word matched no button and the user chose none) keeps the
        // word the device sent.
        const int32_t choices[] = {record.orvexRx, record.printHere, record.saveTxOriginal,
                                   record.fileType};
        // Words count from 1 and the array from 0, so word 1 takes orvexRx. The order must match
        // the one ShowNetfax reads.
        for (size_t word = 1; word <= 4; ++word)
            if (choices[word - 1] >= 0)
                image.setNetworkWord(word, uint32_t(choices[word - 1]));
    }
    if (!HasNetfax(image))
        return;
    const NetfaxRef netfax = image.netfax();
    // Writes the number and puts its three-digit form back into the record, so "7" is stored as 7
    // and then reads "007", as ShowNetfax would show it. A text that is not a valid folder changes
    // neither side.
    auto store = [](std::string& text, auto setter) {
        if (const auto value = Folder(text)) {
            setter(uint16_t(*value));
            text = FolderText(uint32_t(*value));
        }
    };
    store(record.rxFolder1, [&](uint16_t v) { netfax.setRxFolder1(v); });
    store(record.txFolder1, [&](uint16_t v) { netfax.setTxFolder1(v); });
    // When port 2 is not editable, the image keeps its folder numbers and the record its texts.
    if (port2Editable) {
        store(record.rxFolder2, [&](uint16_t v) { netfax.setRxFolder2(v); });
        store(record.txFolder2, [&](uint16_t v) { netfax.setTxFolder2(v); });
    }
    netfax.setText(layout::NetfaxRxName, record.rxFileName);
    netfax.setText(layout::NetfaxTxName, record.txFileName);
    netfax.setText(layout::NetfaxHost, record.host);
    netfax.setText(layout::NetfaxMail, record.mail);
    netfax.setText(layout::NetfaxAccount, record.account);
    netfax.setText(layout::NetfaxPassword, record.password);
}

} // namespace dialmap

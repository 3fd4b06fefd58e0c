#pragma once

#include <QJsonObject>
#include <QString>

#include <set>
#include <string>
#include <vector>

// The differences between two images: per list and entry of the address book what was added,
// removed or changed, field by field, and the own station information and network fax settings
// field by field. Member lists are compared as destinations. Secrets (passwords, encryption keys)
// are compared but their values are never part of a difference.
namespace dialmap {

class DeviceImage;

// Own and Netfax are one record each (number 0, always "changed").
enum class DiffList { Abbr, Dial, RelayBox, ConfBox, EncBox, EncKey, Own, Netfax };
enum class DiffKind { Added, Removed, Changed };

struct FieldDiff {
    std::string field; // a stable field name ("name", "faxNumber", "destinations", ...)
    // Values in the image's code-page bytes; both empty for a secret.
    std::string before;
    std::string after;
    bool secret = false;
    // For member lists: destinations only in the first / only in the second list, and whether
    // the same destinations stand in another order.
    std::vector<std::string> removed;
    std::vector<std::string> added;
    bool reordered = false;
    bool operator==(const FieldDiff&) const = default;
};

struct EntryDiff {
    DiffList list = DiffList::Abbr;
    int number = 0; // as the lists show it: abbreviated number, dial number, box/key number
    DiffKind kind = DiffKind::Changed;
    std::string name; // the entry's name where it has one (the second image's, else the first's)
    std::vector<FieldDiff> fields; // Changed only
    bool operator==(const EntryDiff&) const = default;
};

struct ImageDiff {
    std::vector<EntryDiff> entries; // by list, then number
    bool empty() const { return entries.empty(); }
};

// What changes from FIRST to SECOND (both in host order), in the lists whose item is in ITEMS
// (IMG_ABBR, IMG_DIAL, IMG_RELAY_BOX, IMG_CONF_BOX, IMG_ENC_BOX, IMG_ENC_KEY, the own-station
// items, IMG_NETWORK and IMG_NETFAX; null: all). The
// records beyond one image's counts compare as free; an image without storage has no entries.
ImageDiff CompareImages(const DeviceImage& first, const DeviceImage& second,
                        bool japaneseInterface = false, const std::set<int>* items = nullptr);
// The items both images hold (received), for comparing files that carry only some lists.
std::set<int> ItemsHeldByBoth(const DeviceImage& first, const DeviceImage& second);

// Whether LIST is one record (own information, network fax settings) rather than a numbered list.
bool IsSingleRecord(DiffList list);
// Stable names of lists and kinds (text and JSON form).
const char* DiffListName(DiffList list);
const char* DiffKindName(DiffKind kind);

// The words of a field's line: the tool's text uses these, a window passes its translations.
struct FieldDiffWords {
    QString changed = QStringLiteral("changed");
    QString orderChanged = QStringLiteral("order changed");
    QString arrow = QStringLiteral(" -> ");
};
// One field's change, decoded from CODEPAGE: `name: "A" -> "B"`, a member list as the
// destinations taken out and put in (`-dial 5 +fax 0312345678`), a secret as `key: changed`.
QString FieldDiffText(const FieldDiff& f, int codePage, const FieldDiffWords& words = {});
// One line per entry and one indented line per field, texts decoded from CODEPAGE:
//     abbr 12 "Sales" changed
//       name: "Sales" -> "Sales dept"
//       destinations: -dial 5 +fax 0312345678
//     key 3 changed
//       key: changed
// The empty diff gives the empty text.
QString DiffText(const ImageDiff& diff, int codePage);
// {"equal": bool, "changes": [{"list", "number", "kind", "name", "fields": [{"field", "before",
// "after", "removed", "added", "reordered", "secret"}]}]}
QJsonObject DiffJson(const ImageDiff& diff, int codePage);

} // namespace dialmap

#pragma once

#include "core/format/ImportRow.h"
#include "core/format/ImportTag.h"
#include "core/format/ImportText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Addresses from contact sources (vCard files, a company directory): a person or company with a
// name and fax numbers, in UTF-8, made into import rows of the interface code page.
namespace dialmap {

// A contact that gave no row: its name (interface code page) and where it was (the line of a
// file, or the position of a directory entry).
struct SkippedContact {
    std::string name;
    size_t line = 0;
};

// The rows of a contact source and the contacts it left out.
struct ContactRows {
    std::vector<ImportRecord> records;
    std::vector<SkippedContact> withoutFax; // contacts without a fax number: not imported
    std::vector<SkippedContact> broken;     // contacts that could not be read whole
    size_t stoppedAt = 0; // where reading stopped at kMaxImportRows rows; 0 when all was read
};

// Visual separators of written phone numbers ("(03) 1234.5678") that the device does not dial
// and that mean nothing are dropped; everything else stays for the row's checks to judge.
std::string CleanContactNumber(std::string_view number);

// Turns UTF-8 contacts into rows, one per fax number, scored like rows of an address text file.
class ContactRowMaker {
public:
    explicit ContactRowMaker(const ImportRules& rules);

    // Whether another row may still be added (kMaxImportRows).
    bool Full() const { return m_rows.records.size() >= kMaxImportRows; }
    // One row for a fax number of the contact NAME; ORIGIN says where it came from. In the
    // Japanese interface the READING of the name (kana) gives the row's tag.
    void AddFax(std::string_view name, std::string_view faxNumber, std::string_view origin,
                size_t line, std::string_view reading = {});
    void AddWithoutFax(std::string_view name, size_t line);
    // Whether the interface code page holds every character of the UTF-8 TEXT.
    bool Holds(std::string_view text);
    void AddBroken(std::string_view name, size_t line);
    // Where the reading stopped at the row limit: the first place given counts, the contact
    // whose numbers were not all read before the next one.
    void SetStoppedAt(size_t line) {
        if (m_rows.stoppedAt == 0)
            m_rows.stoppedAt = line;
    }
    ContactRows Take() { return std::move(m_rows); }

private:
    // TEXT (UTF-8) as a field of a row: controls made spaces, in the interface code page,
    // cleaned. A character the code page cannot hold adds kScoreInvalid to SCORE.
    std::string Field(std::string_view text, int32_t* score = nullptr);

    const ImportRules& m_rules;
    FieldDecoder m_decoder;
    ImportTagFolder m_tags;
    ContactRows m_rows;
};

} // namespace dialmap

/*
 * Builds import rows from UTF-8 contacts, one row per call of AddFax, and collects contacts
 * without a usable number in separate lists. Text passes through control removal, decoding to the
 * interface code page and field cleaning before it is scored. The rows gather in m_rows until Take
 * moves them out. AddFax does not test the row limit itself, so a caller has to ask Full first.
 */
#include "core/format/ContactImport.h"

namespace dialmap {

// Example: "03 / 1234 (5)" becomes "03 1234 5": the slash goes, the second of the two spaces left
// around it is skipped, and the brackets vanish.
std::string CleanContactNumber(std::string_view number) {
    std::string clean;
    clean.reserve(number.size());
    for (const char c : number) {
        if (c == '(' || c == ')' || c == '.' || c == '/')
            continue;
        // Separators dropped next to a space leave two; one is enough.
        if (c == ' ' && (clean.empty() || clean.back() == ' '))
            continue;
        clean.push_back(c);
    }
    while (!clean.empty() && clean.back() == ' ')
        clean.pop_back();
    return clean;
}

namespace {

// Control characters (a line break inside a directory's name) would go into the device's name
// as they are; they become spaces.
std::string WithoutControls(std::string_view text) {
    std::string clean(text);
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return clean;
}

} // namespace

// The rules are kept by reference and must outlive the maker. The decoder is fixed to UTF-8 input.
ContactRowMaker::ContactRowMaker(const ImportRules& rules)
    : m_rules(rules), m_decoder(true, rules.codePage) {}

std::string ContactRowMaker::Field(std::string_view text, int32_t* score) {
    bool lossy = false;
    std::string field =
        CleanImportField(m_decoder.Decode(WithoutControls(text), &lossy), m_rules.japanese, false);
    if (lossy && score)
        *score += kScoreInvalid;
    return field;
}

void ContactRowMaker::AddFax(std::string_view name, std::string_view faxNumber,
                             std::string_view origin, size_t line, std::string_view reading) {
    ImportRecord record;
    record.line = line;
    ImportRow& row = record.row;
    row.name = Field(name, &record.score);
    row.faxNumber = CleanContactNumber(Field(faxNumber, &record.score));
    // Decoded without a loss flag: characters lost in the origin do not count against the row.
    row.origin = m_decoder.Decode(WithoutControls(origin));
    if (m_rules.japanese && !reading.empty())
        row.tag = m_tags.Tag(CleanImportField(m_decoder.Decode(reading), true, false));
    row.speed = m_rules.speedNames[0];
    row.mode = m_rules.modeNames[0];
    row.speedByDefault = row.modeByDefault = true;
    record.score += ScoreName(row.name, m_rules) + ScoreFaxNumber(row.faxNumber, m_rules);
    row.mark = std::string(MarkForScore(record.score, false));
    m_rows.records.push_back(std::move(record));
}

bool ContactRowMaker::Holds(std::string_view text) {
    bool lossy = false;
    m_decoder.Decode(text, &lossy);
    return !lossy;
}

void ContactRowMaker::AddWithoutFax(std::string_view name, size_t line) {
    // No score is passed, as a skipped contact has no row to mark.
    m_rows.withoutFax.push_back({Field(name), line});
}

void ContactRowMaker::AddBroken(std::string_view name, size_t line) {
    m_rows.broken.push_back({Field(name), line});
}

} // namespace dialmap

/*
 * Judges the cells of an import row against the limits of a device and the words of its language.
 * MakeImportRules prepares those limits and words first, and the checks after it take them as
 * given. Each field check returns a penalty, zero for a good value; ScoreRow adds them up and
 * MarkForScore turns a score into the row's mark. RowProblems runs the same field checks but names
 * the causes. In both, the mode word decides which detail fields are looked at.
 */
#include "core/format/ImportRow.h"

#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/rules/InputCheck.h"
#include "core/strings/StringLibrary.h"

#include <span>

namespace dialmap {

namespace {

// The single word is passed as a table of one row, so the answer concerns this mode alone and not
// any mode of the table.
bool Matches(std::string_view text, const std::string& row, bool japanese) {
    return InputCheck(japanese).IsDialModeName(text, std::span<const std::string>(&row, 1));
}

} // namespace

// With asIs there is no middle mark: a score that would be doubtful becomes invalid.
std::string_view MarkForScore(int32_t score, bool asIs) {
    if (score <= 0)
        return kMarkClean;
    if (asIs || score >= kScoreInvalid)
        return kMarkInvalid;
    return kMarkDoubtful;
}

ImportRules MakeImportRules(int codePage, const DeviceLimits& limits) {
    ImportRules rules;
    rules.codePage = codePage;
    rules.japanese = codePage == 932;
    const Language language = rules.japanese ? kLanguageJapanese : kLanguageEnglish;
    const Language other = rules.japanese ? kLanguageEnglish : kLanguageJapanese;
    // The usable length is one less than the device's limit: 21 gives 20. A limit of 1 or less
    // gives 0, where a plain subtraction from 0 would wrap to a huge size_t.
    rules.nameBytes = limits.dialNameLen > 1 ? size_t(limits.dialNameLen - 1) : 0;
    rules.faxDigits = limits.faxNumberDigits > 1 ? size_t(limits.faxNumberDigits - 1) : 0;
    rules.firstKeyNo = limits.encryptionSupported ? 1 : 0;
    rules.keyCount = limits.encKeyCount;
    for (int i = 0; i < 3; ++i) {
        rules.speedNames[size_t(i)] = TableRow(TableId::SpeedStr, i, language);
        rules.modeNames[size_t(i)] = TableRow(TableId::q_dialmode, i, language);
        // The other language's words in this code page; a Japanese word that the Western code
        // pages cannot hold is left out.
        bool lossless = true;
        // The word goes through Unicode because the two languages' tables can be in different code
        // pages: the Japanese one is read as 932, the English one in the page of the rules.
        std::string word = FromUnicode(ToUnicode(TableRow(TableId::q_dialmode, i, other),
                                                 other == kLanguageJapanese ? 932 : codePage),
                                       codePage, &lossless);
        // An empty string stands for "no such word"; ModeFromWord and IsModeWord test for it
        // before they compare.
        rules.otherModeNames[size_t(i)] = lossless ? word : std::string();
    }
    return rules;
}

// The loop index becomes the mode, so the table rows must follow the order of ImportMode. Row 0 is
// not compared, since the normal word and an unknown word both end as Normal; IsModeWord tells
// those two apart.
ImportMode ModeFromWord(std::string_view word, const ImportRules& rules) {
    if (word.empty())
        return ImportMode::Normal;
    for (size_t i = 1; i < 3; ++i)
        if (Matches(word, rules.modeNames[i], rules.japanese) ||
            (!rules.otherModeNames[i].empty() &&
             Matches(word, rules.otherModeNames[i], rules.japanese)))
            return ImportMode(i);
    return ImportMode::Normal;
}

// Starts at row 0, unlike ModeFromWord, so that the word for the normal mode is recognised too.
bool IsModeWord(std::string_view word, const ImportRules& rules) {
    for (size_t i = 0; i < 3; ++i)
        if (Matches(word, rules.modeNames[i], rules.japanese) ||
            (!rules.otherModeNames[i].empty() &&
             Matches(word, rules.otherModeNames[i], rules.japanese)))
            return true;
    return false;
}

// A long name is only doubtful because the placement can cut it, while a wrong character has no
// such remedy. The length is in bytes, so a double-byte character counts as two.
int32_t ScoreName(std::string_view name, const ImportRules& rules) {
    int32_t score = 0;
    if (!InputCheck(rules.japanese).IsNameChars(name))
        score += kScoreInvalid;
    if (name.size() > rules.nameBytes)
        score += kScoreDoubtful;
    return score;
}

// A number that is too long is invalid, not doubtful as a long name is: a shortened number would
// dial somewhere else.
int32_t ScoreFaxNumber(std::string_view number, const ImportRules& rules) {
    int32_t score = 0;
    if (number.empty() || !InputCheck::IsFaxNumber(number))
        score += kScoreInvalid;
    if (number.size() > rules.faxDigits)
        score += kScoreInvalid;
    return score;
}

int32_t ScoreTag(std::string_view tag, const ImportRules& rules) {
    if (!rules.japanese)
        return 0;
    int32_t score = 0;
    if (!InputCheck::IsSearchCharWide(tag))
        score += kScoreInvalid;
    // Two bytes are room for one double-byte character.
    if (tag.size() > 2)
        score += kScoreInvalid;
    return score;
}

int32_t ScoreSpeed(std::string_view speed, const ImportRules& rules) {
    // An empty speed is the first speed, as the placement writes it.
    if (speed.empty())
        return 0;
    int32_t score = 0;
    if (!InputCheck(rules.japanese).IsSpeedName(speed, rules.speedNames))
        score += kScoreInvalid;
    if (speed.size() > 64)
        score += kScoreDoubtful;
    return score;
}

// The range is checked only for one or two digits, so the range check never sees an empty, long or
// non-numeric key. "123" already fails by its length and gets no second penalty for the range.
int32_t ScoreEncKey(std::string_view key, const ImportRules& rules) {
    int32_t score = 0;
    const bool digits = InputCheck::IsDigitsOnly(key);
    if (!digits)
        score += kScoreInvalid;
    if (key.empty() || key.size() > 2)
        score += kScoreInvalid;
    else if (digits && !IsEncKeyNoInRange(key, rules.firstKeyNo, rules.keyCount))
        score += kScoreInvalid; // the entry dialog refuses a key outside the device's range
    return score;
}

int32_t ScoreEncBox(std::string_view box, const ImportRules&) {
    int32_t score = 0;
    if (!InputCheck::IsDigitsOnly(box))
        score += kScoreInvalid;
    // A box number is a four-character code: any other length is stored as "no box".
    if (box.size() != 4)
        score += kScoreInvalid;
    return score;
}

int32_t ScoreSubAddress(std::string_view subAddress, const ImportRules& rules) {
    int32_t score = 0;
    if (!InputCheck::IsFaxNumberNoHyphen(subAddress))
        score += kScoreInvalid;
    // A subaddress is required in this mode, so an empty one is refused here; the length test for
    // the password lets an empty one through.
    if (subAddress.empty() || subAddress.size() > rules.subAddressDigits)
        score += kScoreInvalid;
    return score;
}

int32_t ScoreSubPassword(std::string_view password, const ImportRules& rules) {
    int32_t score = 0;
    if (!InputCheck::IsFaxNumberNoHyphen(password))
        score += kScoreInvalid;
    if (password.size() > rules.subAddressDigits)
        score += kScoreInvalid;
    return score;
}

// The problems come in a fixed order, and the skip report in ImportMatch.cpp shows just the first,
// so changing the order changes the reason given to the user.
std::vector<RowProblem> RowProblems(const ImportRow& row, const ImportRules& rules) {
    std::vector<RowProblem> problems;
    const int32_t name = ScoreName(row.name, rules);
    if (name >= kScoreInvalid)
        problems.push_back(RowProblem::NameChars);
    // The name's score is a sum of two penalties, and the remainder recovers the doubtful part.
    // This needs kScoreDoubtful to be smaller than kScoreInvalid. A name with bad characters that
    // is also too long yields both problems.
    if (name % kScoreInvalid)
        problems.push_back(RowProblem::NameLong);
    if (row.faxNumber.empty())
        problems.push_back(RowProblem::FaxMissing);
    else if (!InputCheck::IsFaxNumber(row.faxNumber))
        problems.push_back(RowProblem::FaxChars);
    // Tested apart from the characters, so one number can be reported for both.
    if (row.faxNumber.size() > rules.faxDigits)
        problems.push_back(RowProblem::FaxLong);
    if (ScoreTag(row.tag, rules))
        problems.push_back(RowProblem::Tag);
    if (ScoreSpeed(row.speed, rules))
        problems.push_back(RowProblem::Speed);
    // An unknown mode word counts as Normal here, so the key, box, subaddress and password of such
    // a row are not examined.
    switch (ModeFromWord(row.mode, rules)) {
    case ImportMode::Encryption:
        if (ScoreEncKey(row.encKey, rules))
            problems.push_back(RowProblem::EncKey);
        if (ScoreEncBox(row.encBox, rules))
            problems.push_back(RowProblem::EncBox);
        break;
    case ImportMode::Subaddress:
        if (ScoreSubAddress(row.subAddress, rules))
            problems.push_back(RowProblem::SubAddress);
        if (ScoreSubPassword(row.subPassword, rules))
            problems.push_back(RowProblem::SubPassword);
        break;
    case ImportMode::Normal:
        break;
    }
    return problems;
}

// Details that belong to a mode the row does not use add nothing, whatever they contain.
int32_t ScoreRow(const ImportRow& row, const ImportRules& rules, bool asIs) {
    int32_t score = ScoreName(row.name, rules) + ScoreFaxNumber(row.faxNumber, rules) +
                    ScoreTag(row.tag, rules) + ScoreSpeed(row.speed, rules);
    switch (ModeFromWord(row.mode, rules)) {
    case ImportMode::Encryption:
        score += ScoreEncKey(row.encKey, rules) + ScoreEncBox(row.encBox, rules);
        break;
    case ImportMode::Subaddress:
        score += ScoreSubAddress(row.subAddress, rules) + ScoreSubPassword(row.subPassword, rules);
        break;
    case ImportMode::Normal:
        break;
    }
    // ScoreFaxNumber has already added kScoreInvalid for the empty number. An otherwise good row
    // without a number thus scores kScoreInvalid + kScoreDoubtful, or kScoreInvalid alone with
    // asIs.
    if (row.faxNumber.empty() && !asIs)
        score += kScoreDoubtful;
    return score;
}

} // namespace dialmap

/*
 * Turns the text of a vCard file into contact rows, one per fax number. ContentLines joins folded
 * physical lines, ParseProperty splits a joined line into name, parameters and raw value, and
 * ValueDecoder brings the value to UTF-8; backslash escapes are removed after that. ReadVCard
 * gathers the properties between BEGIN and END in a Card and passes it to the ContactRowMaker when
 * the card ends, because the name may follow the numbers. Properties outside a card are skipped.
 */
#include "core/format/VCardImport.h"

#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <vector>

namespace dialmap {

namespace {

// The sizes are compared first because std::equal reads as many characters of B as A has. The
// casts keep bytes from 0x80 up from reaching tolower as negative numbers.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Splits at SEPARATOR outside double quotes.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // There is at least one part, even for an empty text, so callers may use front(). A quote that
    // is not closed keeps the rest of the text in one part.
    parts.push_back(text.substr(start));
    return parts;
}

std::string_view Unquote(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// A content line: "[group.]NAME;PARAM...:VALUE" with the parameters that matter here.
struct Property {
    std::string name;               // upper case, without the group
    std::vector<std::string> types; // lower case, in the order given
    bool quotedPrintable = false;
    std::string charset;
    std::string sortAs; // version 4.0: how the value is read (N;SORT-AS="...")
    std::string value;  // raw
};

// Example: item1.TEL;TYPE="work,fax":+81 3 gives the name TEL, the types work and fax and the
// value "+81 3". A line with no colon outside quotes is not a property and gives nullopt.
std::optional<Property> ParseProperty(std::string_view line) {
    bool quoted = false;
    size_t colon = std::string_view::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos)
        return std::nullopt;
    Property property;
    property.value = std::string(line.substr(colon + 1));
    const std::vector<std::string_view> head = SplitOutsideQuotes(line.substr(0, colon), ';');
    std::string_view name = Trim(head.front());
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);
    for (const char c : name)
        property.name.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    // Starts at 1 because part 0 is the name. Types are split at commas twice, before and after
    // the quotes are removed, so TYPE=work,fax and TYPE="work,fax" give the same two types.
    for (size_t i = 1; i < head.size(); ++i) {
        const std::string_view parameter = Trim(head[i]);
        const size_t eq = parameter.find('=');
        const std::string key =
            eq == std::string_view::npos ? std::string() : Lower(Trim(parameter.substr(0, eq)));
        const std::string_view value =
            eq == std::string_view::npos ? parameter : Trim(parameter.substr(eq + 1));
        // The bare QUOTED-PRINTABLE has to be caught before the type branch, which takes any other
        // bare word as a type.
        if (key == "encoding" || (key.empty() && EqualsNoCase(value, "quoted-printable"))) {
            property.quotedPrintable = EqualsNoCase(Unquote(value), "quoted-printable");
        } else if (key == "charset") {
            property.charset = std::string(Unquote(value));
        } else if (key == "sort-as") {
            property.sortAs = std::string(Unquote(value));
        } else if (key == "type" || key.empty()) {
            // Version 2.1 names its types bare (TEL;WORK;FAX), later ones as TYPE=work,fax.
            for (const std::string_view type : SplitOutsideQuotes(value, ','))
                for (const std::string_view part : SplitOutsideQuotes(Unquote(Trim(type)), ','))
                    if (!Trim(part).empty())
                        property.types.push_back(Lower(Trim(part)));
        }
    }
    return property;
}

// Undoes quoted-printable: "=E3=81=82" becomes the three bytes E3 81 82, still in the character
// set of the property. An "=" without two hex digits after it is kept, unless it is the last
// character.
std::string DecodeQuotedPrintable(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size()) {
            if (const std::optional<uint8_t> byte = HexPairToByte(text.substr(i + 1, 2))) {
                bytes.push_back(char(*byte));
                i += 2;
                continue;
            }
        }
        if (text[i] == '=' && i + 1 == text.size())
            break; // a soft line break left at the end
        bytes.push_back(text[i]);
    }
    return bytes;
}

// Backslash escapes of the values: "\n" is a line break (a space in a name), "\," ";" "\\" the
// character itself.
std::string Unescape(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            // Stepping over the escaped character keeps it from starting an escape itself: two
            // backslashes and an n give a backslash and an n, not a space. A backslash at the very
            // end has nothing to escape and is copied.
            const char next = text[++i];
            plain.push_back(next == 'n' || next == 'N' ? ' ' : next);
        } else if (text[i] == '\r' || text[i] == '\n') {
            plain.push_back(' ');
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}

// Splits a structured value (N) at semicolons that are not escaped.
std::vector<std::string_view> SplitComponents(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the escaped character. The escapes stay in the parts, and the callers unescape
        // each part after the split; the other way round, A\;B;C would fall into three parts
        // instead of two.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == ';') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string JoinWords(std::initializer_list<std::string> words) {
    std::string joined;
    for (const std::string& word : words) {
        if (word.empty())
            continue;
        if (!joined.empty())
            joined.push_back(' ');
        joined += word;
    }
    return joined;
}

// The name of N (family;given;additional;prefix;suffix): a name written in CJK characters
// family name first, others given name first.
std::string NameOfStructured(std::string_view value) {
    const std::vector<std::string_view> parts = SplitComponents(value);
    // N may end early, so a component past the last one counts as empty. Unescape returns a
    // temporary that Trim only views, so the copy into a string has to happen in the same
    // expression.
    const auto part = [&](size_t i) {
        return i < parts.size() ? std::string(Trim(Unescape(parts[i]))) : std::string();
    };
    const std::string family = part(0), given = part(1), additional = part(2);
    if (!IsAscii(family))
        return JoinWords({family, given});
    // Doe;John;Q;Dr.;Jr. becomes "Dr. John Q Doe Jr.".
    return JoinWords({part(3), given, additional, family, part(4)});
}

// Finds the character set of a value by falling back step by step: the property's own charset,
// then UTF-8 if the file or the value itself is UTF-8, then the code page of the import rules.
class ValueDecoder {
public:
    ValueDecoder(bool utf8File, int codePage) : m_utf8File(utf8File), m_codePage(codePage) {}

    // The value's bytes as UTF-8.
    std::string ToUtf8(const Property& property) const {
        const std::string bytes =
            property.quotedPrintable ? DecodeQuotedPrintable(property.value) : property.value;
        if (IsAscii(bytes))
            return bytes;
        if (!property.charset.empty()) {
            QStringDecoder decoder(property.charset.c_str());
            if (decoder.isValid()) {
                const QString text =
                    decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
                return text.toUtf8().toStdString();
            }
        }
        // The value is tested as well as the file, because quoted-printable hides its bytes behind
        // ASCII until they are decoded here.
        if (m_utf8File || IsUtf8Text(bytes))
            return bytes;
        return ToUnicode(bytes, m_codePage).toUtf8().toStdString();
    }

private:
    bool m_utf8File;
    int m_codePage;
};

struct FaxNumber {
    std::string number;
    std::string types;
};

// One card being read.
struct Card {
    size_t line = 0;
    std::string formatted, structured, organisation;
    // How the name is read (kana), by the kinds of file that give it, the most telling first:
    // X-PHONETIC-LAST-NAME, SOUND;X-IRMC-N, SORT-STRING, N;SORT-AS.
    std::string readings[4];
    std::vector<FaxNumber> faxes;

    std::string Reading() const {
        for (const std::string& reading : readings)
            if (!reading.empty())
                return reading;
        return {};
    }

    std::string Name() const {
        if (!formatted.empty())
            return formatted;
        if (!structured.empty())
            return structured;
        return organisation;
    }
};

// The first component of a structured value, unescaped and trimmed.
std::string FirstComponent(std::string_view value) {
    // Splitting comes before unescaping, so an escaped semicolon stays in the component: "Sales\;
    // East;Tokyo" gives "Sales; East".
    return std::string(Trim(Unescape(SplitComponents(value).front())));
}

std::string TelNumber(std::string_view value) {
    value = Trim(value);
    // Version 4.0 may give the number as a URI: "tel:+81-3-1234-5678;ext=12".
    if (StartsWithNoCase(value, "tel:")) {
        value.remove_prefix(4);
        value = value.substr(0, value.find(';'));
    }
    return std::string(value);
}

std::string TypesText(const std::vector<std::string>& types) {
    std::string text;
    for (const std::string& type : types) {
        if (type == "pref")
            continue;
        if (!text.empty())
            text.push_back(',');
        text += type;
    }
    return text;
}

// The physical lines of the text, joined into content lines: a line that starts with a space or
// a tab continues the one before; a quoted-printable value that ends in "=" continues on the
// next line.
class ContentLines {
public:
    // Reads one physical line ahead: whether a content line is finished shows only in the line
    // after it.
    explicit ContentLines(std::string_view text) : m_lines(text) { Advance(); }

    bool Next(std::string& line, size_t& number) {
        if (!m_pending)
            return false;
        line.assign(m_current);
        number = m_number;
        Advance();
        while (m_pending) {
            // Just one leading blank marks the fold and is dropped; further ones belong to the
            // value, so two blanks and an x add " x". The empty test guards front().
            if (!m_current.empty() && (m_current.front() == ' ' || m_current.front() == '\t')) {
                line.append(m_current.substr(1));
            } else if (line.ends_with('=') && IsQuotedPrintable(line)) {
                line.pop_back();
                line.append(m_current);
            } else {
                break;
            }
            Advance();
        }
        return true;
    }

private:
    // The head is checked for the encoding because base64 data may also end in "=", which is then
    // data and not a soft line break.
    static bool IsQuotedPrintable(std::string_view line) {
        const size_t colon = line.find(':');
        const std::string head = Lower(line.substr(0, colon));
        return colon != std::string_view::npos &&
               head.find("quoted-printable") != std::string::npos;
    }

    void Advance() {
        std::string_view line;
        m_pending = m_lines.Next(line);
        m_current = line;
        m_number = m_lines.LineNumber();
    }

    LineCursor m_lines;
    std::string_view m_current;
    size_t m_number = 0;
    bool m_pending = false;
};

bool IsBegin(std::string_view line) {
    return EqualsNoCase(Trim(line), "BEGIN:VCARD");
}
bool IsEnd(std::string_view line) {
    return EqualsNoCase(Trim(line), "END:VCARD");
}

} // namespace

// Reads through the same ContentLines and IsBegin as ReadVCard, so both agree on where a card
// starts. Broken cards and cards without a fax number are counted too.
size_t CountVCards(const ImportText& text) {
    ContentLines lines(text.bytes);
    std::string line;
    size_t number = 0;
    size_t count = 0;
    while (lines.Next(line, number))
        count += IsBegin(line) ? 1 : 0;
    return count;
}

ContactRows ReadVCard(const ImportText& text, const ImportRules& rules) {
    ContactRowMaker maker(rules);
    const ValueDecoder decoder(text.utf8, rules.codePage);
    ContentLines lines(text.bytes);
    std::optional<Card> card;
    std::string line;
    size_t number = 0;
    // Hands the open card to the maker and closes it; CARD must be set. A card that did not end is
    // reported as broken, and the fax numbers read so far give no rows.
    const auto endCard = [&](bool ended) {
        if (!ended) {
            maker.AddBroken(card->Name(), card->line);
        } else if (card->faxes.empty()) {
            maker.AddWithoutFax(card->Name(), card->line);
        } else {
            for (const FaxNumber& fax : card->faxes) {
                if (maker.Full()) {
                    maker.SetStoppedAt(card->line);
                    break;
                }
                maker.AddFax(card->Name(), fax.number, fax.types, card->line, card->Reading());
            }
        }
        card.reset();
    };
    while (lines.Next(line, number)) {
        if (IsBegin(line)) {
            // BEGIN inside an open card means that its END is absent; it is closed as broken
            // before the new one replaces it.
            if (card)
                endCard(false);
            // Stopping is noted when a further card begins, so a text that ends exactly at the
            // limit does not count as cut short.
            if (maker.Full()) {
                maker.SetStoppedAt(number);
                return maker.Take();
            }
            card = Card{};
            card->line = number;
            continue;
        }
        if (!card)
            continue;
        // Tested before ParseProperty, which would take END as an ordinary property and leave the
        // card open.
        if (IsEnd(line)) {
            endCard(true);
            continue;
        }
        const std::optional<Property> property = ParseProperty(line);
        if (!property)
            continue;
        // The name and reading properties overwrite an earlier one of the same kind, while fax
        // numbers add up. FN is not structured, so its semicolons are kept.
        if (property->name == "FN") {
            card->formatted = std::string(Trim(Unescape(decoder.ToUtf8(*property))));
        } else if (property->name == "N") {
            card->structured = NameOfStructured(decoder.ToUtf8(*property));
            if (!property->sortAs.empty())
                card->readings[3] = FirstComponent(property->sortAs);
        } else if (property->name == "X-PHONETIC-LAST-NAME") {
            card->readings[0] = FirstComponent(decoder.ToUtf8(*property));
        } else if (property->name == "SOUND" &&
                   std::find(property->types.begin(), property->types.end(), "x-irmc-n") !=
                       property->types.end()) {
            card->readings[1] = FirstComponent(decoder.ToUtf8(*property));
        } else if (property->name == "SORT-STRING") {
            card->readings[2] = FirstComponent(decoder.ToUtf8(*property));
        } else if (property->name == "ORG") {
            card->organisation = FirstComponent(decoder.ToUtf8(*property));
        } else if (property->name == "TEL" &&
                   std::find(property->types.begin(), property->types.end(), "fax") !=
                       property->types.end()) {
            std::string faxNumber = TelNumber(Unescape(decoder.ToUtf8(*property)));
            // An empty number is not kept, so a card with just such a TEL is listed as having no
            // fax number.
            if (!faxNumber.empty())
                card->faxes.push_back({std::move(faxNumber), TypesText(property->types)});
        }
    }
    // The last card has no END and is reported as broken.
    if (card)
        endCard(false);
    return maker.Take();
}

ContactRows ReadVCard(const QString& path, const ImportRules& rules) {
    return ReadVCard(LoadImportText(path), rules);
}

} // namespace dialmap

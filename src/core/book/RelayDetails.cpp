/*
 * Builds the text lines that describe a relay box. RelayDetailLines writes the headings and
 * settings and calls DestinationLines twice, once for the destinations and once for the report
 * list. DestinationLines decodes a member list token by token and writes through a LineWriter,
 * whose buffer carries text from one token to the next until Emit. That is how a chain, which
 * emits nothing itself, lands in front of the destination after it.
 */
#include "core/book/RelayDetails.h"

#include "core/book/DialBook.h"
#include "core/book/MemberTokens.h"
#include "core/strings/StringLibrary.h"

#include <cstdio>

namespace dialmap {

namespace {

// FORMAT has to take exactly one int. Output beyond 31 characters is cut, which the short number
// formats used here do not reach.
std::string Format(const char* format, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Pads the label to 12 characters so that the colons line up. The value is appended outside the
// fixed buffer, so its length is not limited.
std::string Labelled(StrId label, std::string_view value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%-12s  : ", Str(label).c_str());
    return buf + std::string(value);
}

// Any value other than 1 reads as off, row 0 of the table.
const std::string& OnOff(int32_t value) {
    return TableRow(TableId::OffOn, value == 1 ? 1 : 0);
}

// Collects one line at a time. It keeps a reference to the vector, which therefore has to outlive
// the writer.
class LineWriter {
public:
    explicit LineWriter(std::vector<std::string>& lines) : lines_(lines) {}
    std::string buffer;
    void Emit() {
        lines_.push_back("    " + buffer);
        buffer.clear();
    }
    // Replaces the buffer instead of appending to it, so a destination's own line has to be
    // emitted before its labelled lines.
    void EmitLabelled(StrId label, std::string_view value) {
        buffer = Labelled(label, value);
        Emit();
    }

private:
    std::vector<std::string>& lines_;
};

// An abbreviated entry or a dial entry of a transmission class: its name, else its fax number
// or its number, with the subaddress lines of a subaddress destination.
template <typename Record>
void EntryLines(LineWriter& out, const Record& e, const std::string& fax, uint32_t entryClass,
                const std::string& numberText) {
    // Appending keeps a chain prefix already in the buffer. A named entry ends here, without
    // subaddress lines even when its class is kClassSubaddress.
    if (!e.name.empty()) {
        out.buffer += e.name;
        out.Emit();
        return;
    }
    out.buffer += fax.empty() ? numberText : fax;
    out.Emit();
    if (entryClass == kClassSubaddress) {
        out.EmitLabelled(StrId::stSubAdrs, e.subAddress);
        out.EmitLabelled(StrId::stSubPass, e.subPassword);
    }
}

} // namespace

std::vector<std::string> DestinationLines(const DialBook& book, std::string_view memberList) {
    std::vector<std::string> lines;
    LineWriter out(lines);
    DestinationList list;
    SplitMemberList(memberList, list);
    // Decoded without the entry counts: a reference past the book's entries is shown by its
    // number, and only entries that exist are looked up.
    TokenNumbering numbering;
    numbering.hex = book.numbering().hex;
    for (const auto& token : list.tokens) {
        const DecodedToken d = DecodeToken(token, numbering);
        switch (d.kind) {
        case TokenKind::Chain:
            // Dial indexes count from 0 and are shown from 1: index 4 gives "*0005". Abbreviated
            // entries below are shown without the shift: index 7 gives "#0007".
            out.buffer = Format("*%04d  ", int(d.index) + 1);
            break;
        case TokenKind::Abbr:
            if (d.index < book.abbr.size()) {
                const auto& e = book.abbr[d.index];
                EntryLines(out, e, e.faxNumber, book.abbrClass(d.index),
                           Format("#%04d", int(d.index)));
            } else {
                out.buffer += Format("#%04d", int(d.index));
                out.Emit();
            }
            break;
        case TokenKind::Dial: {
            const int number = int(d.index) + 1;
            const uint32_t c = book.dialClass(d.index);
            // The size test comes first in the condition and guards the access to book.dials
            // below. An existing entry of any other class is shown by its number alone.
            if (d.index >= book.dials.size() ||
                !(c == kClassEncryptionNoKey || c == kClassEncryptionKey || c == kClassSubaddress ||
                  c == kClassOneTouch)) {
                out.buffer += Format("*%04d", number);
                out.Emit();
            } else {
                const auto& e = book.dials[d.index];
                EntryLines(out, e, e.number, c, Format("*%04d", number));
            }
            break;
        }
        case TokenKind::Typed:
            out.buffer += d.second;
            out.Emit();
            break;
        case TokenKind::TypedSub: {
            // Shows what follows the first dash: "12-34" gives "34", and a token without a dash
            // adds nothing to the line. The subaddress itself comes from the decoded token.
            const auto dash = token.find('-');
            out.buffer += dash == std::string::npos ? std::string() : token.substr(dash + 1);
            out.Emit();
            out.EmitLabelled(StrId::stSubAdrs, d.second);
            break;
        }
        case TokenKind::SubPassword:
            out.EmitLabelled(StrId::stSubPass, d.second);
            break;
        default:
            // Emits even with nothing to add, so a waiting chain prefix does not slip onto a later
            // destination.
            out.Emit();
            break;
        }
    }
    return lines;
}

std::vector<std::string> RelayDetailLines(const DialBook& book, size_t box) {
    if (box >= book.relayBoxes.size() || book.relayBoxes[box].registered != 1)
        return {};
    const RelayBoxWorkRecord& r = book.relayBoxes[box];
    char buf[64];
    std::vector<std::string> lines{""};
    // The box index counts from 0, so box 0 is shown as 0001. The buffer is reused below, as each
    // line is copied into the vector first.
    std::snprintf(buf, sizeof buf, "  [%s] %04d", Str(StrId::stNo).c_str(), int(box) + 1);
    lines.emplace_back(buf);
    lines.emplace_back("");
    lines.push_back("  [" + Str(StrId::stDest) + "]");
    for (auto& line : DestinationLines(book, r.destinations))
        lines.push_back(std::move(line));
    std::snprintf(buf, sizeof buf, "  %-15s  %s", Str(StrId::stPrtHere).c_str(),
                  OnOff(r.printHere).c_str());
    lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "  %-15s  %s", Str(StrId::stRepTx).c_str(),
                  OnOff(r.reportSetting).c_str());
    lines.emplace_back(buf);
    lines.push_back("  [" + Str(StrId::stRepDest) + "]");
    // StoreRelayBox leaves this list empty when the report is off; the heading then stands without
    // lines.
    for (auto& line : DestinationLines(book, r.reportList))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace dialmap

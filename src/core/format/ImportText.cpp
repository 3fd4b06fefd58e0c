/*
 * Turns the raw bytes of an import file into clean field texts. MakeImportText settles the
 * encoding once for the whole text, LineCursor hands out its lines as views, so the text has to
 * outlive them, and FieldDecoder and CleanImportField work on single fields. Decoding belongs
 * before cleaning, because the cleaning looks for double-byte spaces in their code-page form.
 */
#include "core/format/ImportText.h"

#include "core/platform/CodePage.h"

#include <QByteArray>

#include <algorithm>
#include <string>

namespace dialmap {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsUtf8Text(std::string_view bytes) {
    bool wide = false;
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t code = 0;
        // C0 and C1 could only start overlong forms, and F5 and above values beyond Unicode, so
        // they are refused as lead bytes. The mask keeps the payload bits: C3 A9 starts with 3,
        // and the loop below makes it 3 << 6 | 0x29 = 0xE9.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n)
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            code = code << 6 | (t & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        wide = true;
        i += length;
    }
    return wide;
}

ImportText MakeImportText(std::string_view content) {
    ImportText text;
    text.opened = true;
    // UTF-16 (spreadsheets' "Unicode text") is read as UTF-8.
    const bool little = content.starts_with(std::string_view("\xFF\xFE", 2));
    if (little || content.starts_with(std::string_view("\xFE\xFF", 2))) {
        content.remove_prefix(2);
        // An odd last byte is half a unit and is dropped. The bytes 41 00 in little-endian order
        // and 00 41 in big-endian order both become 0x0041.
        const size_t units = content.size() / 2;
        std::u16string wide(units, u'\0');
        for (size_t i = 0; i < units; ++i) {
            const auto a = static_cast<unsigned char>(content[2 * i]);
            const auto b = static_cast<unsigned char>(content[2 * i + 1]);
            wide[i] = char16_t(little ? a | (b << 8) : (a << 8) | b);
        }
        const QByteArray utf8 = QString::fromUtf16(wide.data(), qsizetype(wide.size())).toUtf8();
        text.bytes.assign(utf8.constData(), size_t(utf8.size()));
        text.utf8 = true;
        // NULs are looked for after the conversion, since an ASCII character in UTF-16 carries a
        // zero byte; what is found here is a real U+0000. For the same reason the NUL test on the
        // raw bytes comes after this branch.
        text.binary = text.bytes.find('\0') != std::string::npos;
        if (text.binary)
            text.bytes.clear();
        return text;
    }
    if (content.find('\0') != std::string_view::npos) {
        text.binary = true;
        return text;
    }
    if (content.starts_with(kUtf8Bom)) {
        content.remove_prefix(kUtf8Bom.size());
        text.utf8 = true;
    } else {
        text.utf8 = IsUtf8Text(content);
    }
    text.bytes.assign(content);
    return text;
}

ImportText LoadImportText(const QString& path) {
    const FileReadResult read = ReadFileCapped(path, kMaxImportFileSize);
    if (read.status != FileReadStatus::Ok) {
        ImportText text;
        text.status = read.status;
        return text;
    }
    return MakeImportText(std::string_view(read.bytes.constData(), size_t(read.bytes.size())));
}

// Empty lines are returned and counted, but a final line end opens no further line: "a\r\n\r\nb\n"
// gives "a", "" and "b", numbered 1 to 3.
bool LineCursor::Next(std::string_view& line) {
    if (pos_ >= text_.size())
        return false;
    const size_t end = text_.find(end_, pos_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(pos_, stop - pos_);
    if (end_ == '\n' && end != std::string_view::npos && line.ends_with('\r'))
        line.remove_suffix(1);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++number_;
    return true;
}

// This is an upper bound, not a count: "a\nb\n" has two line ends and gives 3, the extra one
// allowing for a last line without a line end.
size_t ImportRecordsAtMost(const ImportText& text) {
    const std::string_view bytes = text.bytes;
    // Lines end in line feeds, or in carriage returns in a file without any line feed.
    size_t ends = size_t(std::count(bytes.begin(), bytes.end(), '\n'));
    if (ends == 0)
        ends = size_t(std::count(bytes.begin(), bytes.end(), '\r'));
    return std::min(ends + 1, kMaxImportRows);
}

FieldDecoder::FieldDecoder(bool utf8, int codePage) : utf8_(utf8), codePage_(codePage) {}

std::string FieldDecoder::Decode(std::string_view field, bool* lossy) {
    if (lossy)
        *lossy = false;
    // An ASCII field of a UTF-8 file skips the conversion and counts as lossless.
    if (!utf8_ || IsAscii(field))
        return std::string(field);
    // Each field is judged on its own: an earlier field's unrepresentable character must not
    // mark the later ones.
    bool lossless = true;
    std::string bytes =
        FromUnicode(QString::fromUtf8(QByteArrayView(field.data(), qsizetype(field.size()))),
                    codePage_, &lossless);
    if (lossy)
        *lossy = !lossless;
    return bytes;
}

std::string CleanImportField(std::string field, bool japanese, bool dropApostrophe) {
    if (japanese) {
        // The loop steps by whole characters, so 81 40 is replaced only where a character starts:
        // in 83 81 40 the 81 is a trail byte and the 40 an ordinary "@". The length stays the
        // same, one space per byte, so the index remains valid.
        for (size_t i = 0; i < field.size();) {
            const auto c = static_cast<unsigned char>(field[i]);
            if (c == 0x81 && i + 1 < field.size() && field[i + 1] == '\x40') {
                field[i] = ' ';
                field[i + 1] = ' ';
                i += 2;
            } else {
                i += IsLeadByte932(c) && i + 1 < field.size() ? 2 : 1;
            }
        }
    }
    size_t first = 0, last = field.size();
    while (first < last && IsWhite(field[first]))
        ++first;
    while (last > first && IsWhite(field[last - 1]))
        --last;
    field = field.substr(first, last - first);
    // This follows the trimming, so an apostrophe behind leading blanks is found too. One is
    // removed, and blanks right after it stay.
    if (dropApostrophe && !field.empty() && field[0] == '\'')
        field.erase(0, 1);
    return field;
}

} // namespace dialmap

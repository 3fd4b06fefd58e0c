#pragma once

#include "core/platform/CheckedFile.h"

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

// The text of an import file: read whole, its encoding recognised, split into lines, and its
// fields brought into the interface code page.
namespace dialmap {

// No address list comes near this; a larger file is refused before it is read.
inline constexpr qint64 kMaxImportFileSize = qint64(64) << 20;

// Rows an import reads at most: many times the entries of the largest device, so that a huge
// file cannot take all memory. A reader stops there and says at which line.
inline constexpr size_t kMaxImportRows = 10000;
// Columns a CSV line is split into at most; the fields after them are not read.
inline constexpr size_t kMaxCsvColumns = 256;

struct ImportText {
    std::string bytes;   // the content, without a UTF-8 byte-order mark
    bool utf8 = false;   // UTF-8 (a byte-order mark, or valid UTF-8 with non-ASCII characters)
    bool opened = false; // the file was read
    FileReadStatus status = FileReadStatus::Ok; // why it was not
    bool binary = false; // read, but not text (NUL bytes): no lines are taken from it
};

// Whether every byte of TEXT is ASCII (below 0x80).
bool IsAscii(std::string_view text);
// Whether BYTES are valid UTF-8 that holds at least one character beyond ASCII.
bool IsUtf8Text(std::string_view bytes);

// Recognises the encoding of CONTENT and strips a UTF-8 byte-order mark. UTF-16 with a byte-order
// mark is converted to UTF-8; other content with NUL bytes is marked binary and holds no text.
ImportText MakeImportText(std::string_view content);
// Reads PATH for reading only. A file that is missing, not a regular file (a FIFO would block),
// too large or unreadable gives opened = false and no text.
ImportText LoadImportText(const QString& path);

// The lines of a text: a line ends at a line feed, and a carriage return right before it is
// dropped; a lone carriage return stays in the line. A text without any line feed whose lines
// end in carriage returns (old Mac line ends) is split at those. Text after the last line end is
// a line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text)
        : text_(text), end_(text.find('\n') == std::string_view::npos &&
                                    text.find('\r') != std::string_view::npos
                                ? '\r'
                                : '\n') {}
    bool Next(std::string_view& line);
    // The 1-based number of the line Next returned last.
    size_t LineNumber() const { return number_; }

private:
    std::string_view text_;
    char end_;
    size_t pos_ = 0;
    size_t number_ = 0;
};

// Records a reader may take from TEXT at most: one per line, and no more than kMaxImportRows.
// The readers reserve that many at once: records added one by one into a growing vector are
// moved and faulted in again at every growth, which cost more than reading them.
size_t ImportRecordsAtMost(const ImportText& text);

// Brings fields of a UTF-8 file into the interface code page; fields of a code-page file pass
// unchanged. A character the code page cannot hold becomes '?' and marks the field as lossy.
class FieldDecoder {
public:
    FieldDecoder(bool utf8, int codePage);
    std::string Decode(std::string_view field, bool* lossy = nullptr);

private:
    bool utf8_;
    int codePage_;
};

// Field cleaning of both text formats: in the Japanese interface each double-byte space that
// starts a character becomes two spaces; then white space is trimmed from both ends; with
// dropApostrophe (CSV files) a leading apostrophe is removed.
std::string CleanImportField(std::string field, bool japanese, bool dropApostrophe);

} // namespace dialmap

#include "core/platform/ProfileFile.h"

#include "core/platform/CheckedFile.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace dialmap {

namespace {

// One line of the file, as read, with what it means.
struct Line {
    enum class Kind { Other, Section, Entry };
    QByteArray text; // including its line terminator, if it had one
    Kind kind = Kind::Other;
    QString name;     // section name or key
    QByteArray value; // entries only, trimmed
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Returns a copy of its own, so Classify may move the source text away afterwards. Text made only
// of blanks gives an empty array.
QByteArray Trim(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

Line Classify(QByteArray text) {
    Line line;
    const QByteArray content = Trim(text);
    line.text = std::move(text);
    if (content.startsWith('[')) {
        // The last bracket closes the name, so "[a] x" is section "a". Without a closing bracket
        // the line stays Other: it is kept on writing but starts no section.
        const qsizetype close = content.lastIndexOf(']');
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = QString::fromUtf8(Trim(QByteArrayView(content).sliced(1, close - 1)));
        }
        return line;
    }
    if (content.startsWith(';') || content.startsWith('#'))
        return line;
    // The first '=' divides the line: "a=b=c" is key "a" with value "b=c". A line without '=', or
    // with nothing before it, stays Other.
    const qsizetype equals = content.indexOf('=');
    if (equals <= 0)
        return line;
    const QByteArray key = Trim(QByteArrayView(content).first(equals));
    if (key.isEmpty())
        return line;
    line.kind = Line::Kind::Entry;
    line.name = QString::fromUtf8(key);
    line.value = Trim(QByteArrayView(content).sliced(equals + 1));
    return line;
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

using Lines = std::vector<Line>;

std::vector<Line> Parse(const QByteArray& data) {
    ++ProfileParseCount();
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        // The terminator stays with its line, so joining the texts gives the input back byte for
        // byte. "a=1\n\nb" becomes "a=1\n", "\n" and "b"; the last piece has no terminator.
        end = end < 0 ? data.size() : end + 1;
        lines.push_back(Classify(data.sliced(start, end - start)));
        start = end;
    }
    return lines;
}

// What identifies one version of a file on disk: a write by any program changes it (a
// replacement gives a new inode, a write in place a new time and usually size).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

// No stamp means the path is missing, cannot be examined or is not a regular file. stat follows
// links, so a link to a regular file gets the stamp of its target.
std::optional<FileStamp> StampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The parsed lines of every profile file read so far, kept while the file stays as it was, so
// that reading many keys parses a large file once. Shared by all objects of one path.
struct ParsedFile {
    FileStamp stamp;
    std::shared_ptr<const Lines> lines;
};
// Guards the map of Cache(); Load and Remember hold it while they use the map, but not during the
// disk access.
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<QString, ParsedFile>& Cache() {
    static std::map<QString, ParsedFile> cache;
    return cache;
}

// Without a stamp the old entry is dropped, since nothing could show later whether its lines still
// match the file.
void Remember(const QString& path, std::shared_ptr<const Lines> lines) {
    const auto stamp = StampOf(path);
    std::lock_guard lock(CacheMutex());
    if (stamp)
        Cache()[path] = {*stamp, std::move(lines)};
    else
        Cache().erase(path);
}

// The whole file, split into lines; nullptr when it cannot be read.
std::shared_ptr<const Lines> Load(const QString& path, bool* exists = nullptr) {
    QFile file(path);
    if (exists)
        *exists = file.exists();
    const auto stamp = StampOf(path);
    if (stamp) {
        std::lock_guard lock(CacheMutex());
        const auto found = Cache().find(path);
        // The caller shares ownership of the lines, so they stay valid even if Remember replaces
        // the entry meanwhile. They are const; changes need a copy.
        if (found != Cache().end() && found->second.stamp == *stamp)
            return found->second.lines;
    }
    // Regular files only: a device or a FIFO in its place is not read (it may never end).
    if (!stamp || !file.open(QIODevice::ReadOnly))
        return nullptr;
    auto lines = std::make_shared<const Lines>(Parse(file.readAll()));
    Remember(path, lines);
    return lines;
}

// Index of the first header of SECTION, or -1.
qsizetype FindSection(const std::vector<Line>& lines, const QString& section) {
    // A later header with the same name is not reached, so its entries are seen neither by reads
    // nor by writes.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Kind::Section && SameName(lines[i].name, section))
            return static_cast<qsizetype>(i);
    return -1;
}

// End (exclusive) of the section whose header is at HEADER.
qsizetype SectionEnd(const std::vector<Line>& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < static_cast<qsizetype>(lines.size()) && lines[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

// HEADER must be a valid header index. The result is an index into the whole list, not an offset
// within the section.
qsizetype FindKey(const std::vector<Line>& lines, qsizetype header, const QString& key) {
    const qsizetype end = SectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Kind::Entry && SameName(lines[i].name, key))
            return i;
    return -1;
}

// The first terminated line decides the style of the lines a write adds; an empty list or a single
// unterminated line gives "\n".
QByteArray LineBreakOf(const std::vector<Line>& lines) {
    for (const Line& line : lines)
        if (line.text.endsWith('\n'))
            return line.text.endsWith("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    return "\n";
}

bool Save(const QString& path, std::vector<Line> lines) {
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.text;
    // A settings folder we may write files in but not create files in still gets its update.
    FileWriteOptions options;
    options.directWriteFallback = true;
    if (!WriteFileChecked(path, bytes, options))
        return false;
    // Reached only after a successful write, so the cache does not take up lines that are not on
    // disk. This relies on WriteString passing new lines through Classify, which sets the kind,
    // name and value that later reads look at.
    Remember(path, std::make_shared<const Lines>(std::move(lines)));
    return true;
}

// Refuses names that Classify would read back differently: outer blanks would be trimmed off, a
// key "a=b" would turn into key "a", and a key with a leading ';' would be a comment.
bool ValidName(const QString& name, bool isSection) {
    if (name.trimmed().isEmpty() || name.trimmed() != name)
        return false;
    if (name.contains('\n') || name.contains('\r'))
        return false;
    if (isSection)
        return !name.contains(']');
    return !name.contains('=') && !name.startsWith(';') && !name.startsWith('#') &&
           !name.startsWith('[');
}

// Keeps a missing entry (nullopt) apart from an empty one: for "key=" ReadString returns an empty
// text, not the default. Quotes are still on the value here.
std::optional<QByteArray> FindValue(const QString& path, const QString& section,
                                    const QString& key) {
    const auto lines = Load(path);
    if (!lines)
        return std::nullopt;
    const qsizetype header = FindSection(*lines, section);
    if (header < 0)
        return std::nullopt;
    const qsizetype at = FindKey(*lines, header, key);
    if (at < 0)
        return std::nullopt;
    return (*lines)[at].value;
}

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

QString ProfileFile::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    const auto value = FindValue(m_path, section, key);
    if (!value)
        return defaultValue;
    QByteArray text = *value;
    // Both ends must carry the same quote character, and the size check keeps a lone quote from
    // counting as both. "'a b'" gives "a b"; a value opened by one kind and closed by the other
    // stays whole.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        text = text.sliced(1, text.size() - 2);
    return QString::fromUtf8(text);
}

int ProfileFile::ReadInt(const QString& section, const QString& key, int defaultValue) const {
    const auto value = FindValue(m_path, section, key);
    if (!value)
        return defaultValue;
    return ParseProfileInt(QString::fromUtf8(*value), defaultValue);
}

bool ProfileFile::WriteString(const QString& section, const QString& key, const QString& value) {
    if (!ValidName(section, true) || !ValidName(key, false))
        return false;
    bool exists = false;
    const auto loaded = Load(m_path, &exists);
    if (!loaded && exists)
        return false; // present but unreadable: never replace what we could not read
    std::vector<Line> lines = loaded ? *loaded : std::vector<Line>();
    const QByteArray lineBreak = LineBreakOf(lines);

    QString flat = value;
    flat.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
    auto entryText = [&](const QString& name) {
        return name.toUtf8() + '=' + flat.toUtf8() + lineBreak;
    };

    qsizetype header = FindSection(lines, section);
    if (header >= 0) {
        const qsizetype at = FindKey(lines, header, key);
        if (at >= 0) {
            // A key that already holds the value leaves the file as it is: no rewrite.
            if (lines[at].text == entryText(lines[at].name))
                return true;
            lines[at] = Classify(entryText(lines[at].name));
        } else {
            // After the section's last non-blank line, so blank separators stay in front of
            // the next section.
            qsizetype insertAt = SectionEnd(lines, header);
            while (insertAt > header + 1 && Trim(lines[insertAt - 1].text).isEmpty())
                --insertAt;
            if (!lines[insertAt - 1].text.endsWith('\n'))
                lines[insertAt - 1].text += lineBreak;
            lines.insert(lines.begin() + insertAt, Classify(entryText(key)));
        }
    } else {
        if (!lines.empty()) {
            if (!lines.back().text.endsWith('\n'))
                lines.back().text += lineBreak;
            if (!Trim(lines.back().text).isEmpty())
                lines.push_back(Classify(lineBreak));
        }
        lines.push_back(Classify('[' + section.toUtf8() + ']' + lineBreak));
        lines.push_back(Classify(entryText(key)));
    }
    return Save(m_path, std::move(lines));
}

bool ProfileFile::WriteInt(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool ProfileFile::RemoveKey(const QString& section, const QString& key) {
    const auto loaded = Load(m_path);
    if (!loaded)
        return true;
    const qsizetype header = FindSection(*loaded, section);
    if (header < 0)
        return true;
    const qsizetype at = FindKey(*loaded, header, key);
    if (at < 0)
        return true;
    // The copy is made only once the key is found, so the earlier returns leave the file
    // unwritten.
    std::vector<Line> lines = *loaded;
    lines.erase(lines.begin() + at);
    return Save(m_path, std::move(lines));
}

// Counts calls of Parse, so a read answered from the cache does not raise it. The reference lets a
// caller reset the count.
int& ProfileParseCount() {
    static int count = 0;
    return count;
}

int ParseProfileInt(const QString& text, int defaultValue) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const qsizetype firstDigit = i;
    long long number = 0;
    // Capping at 2147483648 in every step keeps a long run of digits from overflowing, yet leaves
    // room for the magnitude of INT_MIN. "99999999999" stops at the cap and is clamped to
    // 2147483647; "-2147483648" comes out exactly.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = std::min(number * 10 + (text[i].unicode() - '0'), 1LL + INT_MAX);
    if (i == firstDigit)
        return defaultValue;
    if (negative)
        number = -number;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

} // namespace dialmap

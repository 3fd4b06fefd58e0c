#pragma once

#include <QString>

namespace dialmap {

// A settings file in the INI profile format, read and written the way Windows treats its
// private profile files:
// - sections and keys are compared without regard to case; the first match wins;
// - a missing file, section or key reads as the default;
// - a write changes only its own line (or adds it at the end of its section, or adds the
//   section at the end of the file); every other line, its spelling and its order are kept;
// - a write creates the file, but not its folder, and fails quietly (false) when it cannot.
// Values are UTF-8 text; one pair of quotes around a value is taken off on reading.
// A file is parsed once and its lines kept until the file on disk changes (another inode, size
// or time), so several objects and other programs may share one path, and reading many keys of
// a large file does not parse it again for each. Writes go through WriteFileChecked: on any
// failure the file on disk stays as it was.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& Path() const { return m_path; }

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    // Leading blanks, an optional sign, then the leading decimal digits ("12ab" is 12).
    // No digits at all gives the default; values beyond the int range are clamped.
    int ReadInt(const QString& section, const QString& key, int defaultValue) const;

    // Line breaks inside a value are written as spaces so a value cannot add lines.
    // A key or section name that could not be read back (empty, with '=', ']' or a line
    // break, or a leading ';') is refused.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInt(const QString& section, const QString& key, int value);
    // Removes the key's line; true also when there was nothing to remove.
    bool RemoveKey(const QString& section, const QString& key);

private:
    QString m_path;
};

// The leading-digits integer rule of ReadInt, for texts that come from elsewhere.
int ParseProfileInt(const QString& text, int defaultValue);

// How many times a profile file has been parsed in this process (for tests).
int& ProfileParseCount();

} // namespace dialmap

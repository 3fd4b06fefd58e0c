/*
 * Reads and writes single keys of an INI file without holding its contents in memory between
 * calls. Each access loads the file as a list of lines and locates the key with FindKey. Reading
 * returns the text after the equals sign, while writing replaces or inserts one line and saves the
 * whole list again. The integer methods go through the string ones, so both follow the same lookup
 * rules.
 */
#include "frame/SettingsFileProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Line ends are normalised here: a trailing carriage return is cut, and the empty piece after
    // the final newline is dropped. Otherwise each write, which ends the file with a newline,
    // would add a blank line.
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Gives the name between the brackets, or a null string when the line is no section header;
// IsSection relies on that null.
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool IsSection(const QString& line) { return !SectionName(line).isNull(); }

// Position of the key's line inside the section, or where the section ends (-1 when the
// section is missing); sectionEnd receives the line after the section's last line.
int FindKey(const QStringList& lines, const QString& section, const QString& key,
            int* sectionEnd) {
    int line = 0;
    for (; line < lines.size(); ++line)
        if (SectionName(lines[line]).compare(section, Qt::CaseInsensitive) == 0)
            break;
    if (line == lines.size()) {
        *sectionEnd = -1;
        return -1;
    }
    int end = line + 1;
    while (end < lines.size() && !IsSection(lines[end]))
        ++end;
    // Blank lines at the end of the section stay after the new key.
    int last = end;
    // For the lines "[A]", "x=1", "", "[B]" and section A, end is 3 and last becomes 2, so a new
    // key goes directly below "x=1".
    while (last > line + 1 && lines[last - 1].trimmed().isEmpty())
        --last;
    *sectionEnd = last;
    for (int i = line + 1; i < end; ++i) {
        const int eq = int(lines[i].indexOf(QLatin1Char('=')));
        // A line that starts with the equals sign has no key and is passed over. With duplicate
        // keys the first one counts.
        if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

SettingsFileProfile::SettingsFileProfile(QString path) : m_path(std::move(path)) {}

QString SettingsFileProfile::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Veltrin Dovo/TELVane/Telvane.ini");
}

std::string SettingsFileProfile::ReadString(const std::string& section, const std::string& key,
                                            const std::string& fallback) {
    const QStringList lines = ReadLines(m_path);
    int end = 0;
    const int line =
        FindKey(lines, QString::fromStdString(section), QString::fromStdString(key), &end);
    if (line < 0)
        return fallback;
    const QString& text = lines[line];
    // Only the first equals sign separates, so "Name = a=b" gives "a=b".
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed().toStdString();
}

// A missing or empty value gives the fallback, but text that is not a whole number gives 0:
// "Left=" returns the fallback, "Left=abc" returns 0.
int SettingsFileProfile::ReadInt(const std::string& section, const std::string& key,
                                 int fallback) {
    const std::string text = ReadString(section, key, std::string());
    if (text.empty())
        return fallback;
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? value : 0;
}

void SettingsFileProfile::WriteString(const std::string& section, const std::string& key,
                                      const std::string& value) {
    QStringList lines = ReadLines(m_path);
    const QString s = QString::fromStdString(section);
    const QString k = QString::fromStdString(key);
    const QString entry = k + QLatin1Char('=') + QString::fromStdString(value);
    int end = 0;
    const int line = FindKey(lines, s, k, &end);
    // Three cases: the key exists and its line is replaced, only the section exists and the key
    // goes to its end, or both are missing and are appended to the file.
    if (line >= 0)
        lines[line] = entry;
    else if (end >= 0)
        lines.insert(end, entry);
    else
        lines << QLatin1Char('[') + s + QLatin1Char(']') << entry;

    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The text goes to a temporary file that replaces the real one at commit, so an interrupted
    // write leaves the old settings in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(lines.join(QLatin1String("\r\n")).toLocal8Bit() + "\r\n");
    file.commit();
}

void SettingsFileProfile::WriteInt(const std::string& section, const std::string& key,
                                   int value) {
    WriteString(section, key, std::to_string(value));
}

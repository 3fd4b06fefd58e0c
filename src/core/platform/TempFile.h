#pragma once

#include <QString>

namespace dialmap {

// Creates a new, empty, private (mode 0600) file with a unique name beginning with PREFIX in
// the temp folder and returns its path; empty when it cannot. The caller deletes it.
QString CreatePrivateTempFile(const QString& prefix);

// Owns such a file and deletes it when it goes out of scope.
class TempFile {
public:
    explicit TempFile(const QString& prefix);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool IsValid() const { return !m_path.isEmpty(); }
    const QString& Path() const { return m_path; }
    // Deletes the file now.
    void Remove();

private:
    QString m_path;
};

} // namespace dialmap

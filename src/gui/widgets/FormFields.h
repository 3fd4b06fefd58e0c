#pragma once

#include "gui/widgets/LineEditFilter.h"

#include <QString>
#include <string>

class QLineEdit;

// Helpers of the record-backed form views: the conversion between the record's code-page bytes
// and the widgets' Unicode, the length limits of the fields, and the "filling" flag that keeps
// the views' own changes of their widgets from counting as edits.
namespace form {

QString Text(const std::string& bytes);
// Shows a stored value: the edit's typing filter lets it stand until the user changes the text.
void SetText(QLineEdit* edit, const std::string& bytes);
std::string Bytes(const QLineEdit* edit);

// The length of a field: LIMIT, grown to the length of the STORED value when that is longer, so
// that filling never cuts data (typing cannot lengthen it).
FieldLength CharactersFor(const std::string& stored, int limit);
FieldLength BytesFor(const std::string& stored, int limit);

// Sets FILLING for its lifetime and puts the previous value back.
class FillingGuard {
public:
    explicit FillingGuard(bool& filling) : m_filling(filling), m_previous(filling) {
        filling = true;
    }
    ~FillingGuard() { m_filling = m_previous; }
    FillingGuard(const FillingGuard&) = delete;
    FillingGuard& operator=(const FillingGuard&) = delete;

private:
    bool& m_filling;
    bool m_previous;
};

} // namespace form

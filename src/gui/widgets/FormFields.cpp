#include "gui/widgets/FormFields.h"

#include "core/platform/CodePage.h"

#include <QLineEdit>
#include <algorithm>

namespace form {

QString Text(const std::string& bytes) {
    return dialmap::ToUnicode(bytes);
}

void SetText(QLineEdit* edit, const std::string& bytes) {
    edit->setText(Text(bytes));
}

std::string Bytes(const QLineEdit* edit) {
    return dialmap::FromUnicode(edit->text());
}

FieldLength CharactersFor(const std::string& stored, int limit) {
    return FieldLength::Characters(std::max(limit, int(stored.size())));
}

FieldLength BytesFor(const std::string& stored, int limit) {
    return FieldLength::Bytes(std::max(limit, int(stored.size())));
}

} // namespace form

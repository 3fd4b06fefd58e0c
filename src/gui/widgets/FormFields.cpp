#include "gui/widgets/FormFields.h"

#include "core/platform/CodePage.h"

#include <QLineEdit>
#include <algorithm>

namespace form {

QString Text(const std::string& bytes) {
    return dialmap::ToUnicode(bytes);
}

void SetText(QLineEdit* edit, const std::string& bytes) {
    // A stored value is shown as it is, even with characters the field's filter refuses when
    // typed, so that it goes back unchanged unless the user edits it.
    const QString text = Text(bytes);
    if (auto* filter = qobject_cast<CLineEditFilter*>(const_cast<QValidator*>(edit->validator())))
        filter->keepStored(text);
    edit->setText(text);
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

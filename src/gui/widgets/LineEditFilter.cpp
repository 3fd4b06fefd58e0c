#include "gui/widgets/LineEditFilter.h"

#include "core/platform/CodePage.h"
#include "core/rules/JapaneseText.h"
#include "gui/widgets/RemovedCharsHint.h"

#include <QLineEdit>

using namespace dialmap;

namespace {

// REMOVED (when given) answers whether characters the field does not allow, or that the code
// page cannot represent, were taken out; cutting to the length limit does not count.
std::string FilterBytes(const QString& text, InputKind kind, const InputRuleContext& context,
                        FieldLength length, bool* removed = nullptr) {
    const size_t maxBytes = length.unit == FieldLength::Unit::Bytes && length.max > 0
                                ? static_cast<size_t>(length.max)
                                : 0;
    return FilterFieldText(text, kind, context, maxBytes, removed);
}

} // namespace

CLineEditFilter::CLineEditFilter(InputKind kind, FieldLength length, NameRule nameRule,
                                 QObject* parent)
    : QValidator(parent), kind_(kind), length_(length), nameRule_(nameRule) {}

CLineEditFilter::CLineEditFilter(InputKind kind, FieldLength length, QObject* parent)
    : CLineEditFilter(kind, length, NameRule::Extended, parent) {
    Q_ASSERT(!DependsOnDevice(kind));
}

QString CLineEditFilter::filtered(const QString& text, bool* removed) const {
    const InputRuleContext context =
        context_ ? *context_
                 : InputRuleContext{IsJapaneseInterface(), nameRule_ == NameRule::Extended};
    return ToUnicode(FilterBytes(text, kind_, context, length_, removed));
}

QValidator::State CLineEditFilter::validate(QString& input, int& pos) const {
    if (keeps(input))
        return Acceptable;
    bool removed = false;
    const QString result = filtered(input, &removed);
    // A paste that lost characters and a keystroke that was refused are both told at the field,
    // so that neither a changed number nor a key that seems dead goes unexplained.
    if (result != input) {
        if (removed)
            if (auto* edit = qobject_cast<QLineEdit*>(parent()))
                NoteRemovedChars(edit);
        input = result;
        pos = static_cast<int>(input.size());
    }
    return Acceptable;
}

CLineEditFilter* AttachInputFilter(QLineEdit* edit, InputKind kind, FieldLength length) {
    Q_ASSERT(!DependsOnDevice(kind));
    return AttachInputFilter(edit, kind, length, NameRule::Extended);
}

CLineEditFilter* AttachInputFilter(QLineEdit* edit, InputKind kind, FieldLength length,
                                   NameRule nameRule) {
    auto* filter = new CLineEditFilter(kind, length, nameRule, edit);
    if (length.unit == FieldLength::Unit::Characters && length.max > 0)
        edit->setMaxLength(length.max);
    // Views attach their filters again on every fill; a filter replaced here goes with it.
    auto* previous = qobject_cast<CLineEditFilter*>(const_cast<QValidator*>(edit->validator()));
    const QString text = edit->text();
    if (previous && previous->keeps(text))
        filter->keepStored(text);
    edit->setValidator(filter);
    if (previous && previous->parent() == edit)
        delete previous;
    if (filter->keeps(text))
        return filter;
    const QString clean = filter->filtered(text);
    if (clean != text)
        edit->setText(clean);
    return filter;
}

void FilterEditText(QLineEdit* edit, std::string& filtered, InputKind kind,
                    const InputRuleContext& context) {
    const QString text = edit->text();
    filtered =
        RemoveBadChars(ToCodePageDroppingUnrepresentable(text, InterfaceCodePage()), kind, context);
    const QString clean = ToUnicode(filtered);
    if (clean == text)
        return;
    edit->setText(clean);
    edit->end(false);
}

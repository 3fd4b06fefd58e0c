#include "gui/widgets/LineEditFilter.h"

#include "core/platform/CodePage.h"
#include "core/rules/JapaneseText.h"
#include "gui/widgets/RemovedCharsHint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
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
        if (auto* edit = qobject_cast<QLineEdit*>(parent())) {
            if (removed)
                NoteRemovedChars(edit);
            else if (length_.max > 0)
                NoteCutText(edit, length_.max, length_.unit == FieldLength::Unit::Bytes);
        }
        input = result;
        pos = static_cast<int>(input.size());
    }
    return Acceptable;
}

CLineEditFilter* AttachInputFilter(QLineEdit* edit, InputKind kind, FieldLength length) {
    Q_ASSERT(!DependsOnDevice(kind));
    return AttachInputFilter(edit, kind, length, NameRule::Extended);
}

namespace {

// "12/20" at the right end of a name field: the bytes used of those the device keeps, as the
// user types (a double-byte character takes two).
class ByteBudget : public QLabel {
public:
    explicit ByteBudget(QLineEdit* edit) : QLabel(edit), edit_(edit) {
        setObjectName(QStringLiteral("byteBudget"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setForegroundRole(QPalette::PlaceholderText);
        QObject::connect(edit, &QLineEdit::textChanged, this, &ByteBudget::Update);
        edit->installEventFilter(this);
    }
    void SetMax(int maxBytes) {
        max_ = maxBytes;
        setToolTip(
            QCoreApplication::translate("RemovedCharsHint", "Bytes used of the %1 the device keeps")
                .arg(maxBytes));
        Update();
    }
    void Update() {
        setText(QStringLiteral("%1/%2").arg(FromUnicode(edit_->text()).size()).arg(max_));
        adjustSize();
        const int width = edit_->fontMetrics().horizontalAdvance(QStringLiteral("%1/%1").arg(max_));
        move(edit_->width() - width - 6, (edit_->height() - height()) / 2);
        edit_->setTextMargins(0, 0, width + 8, 0);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::Resize)
            Update();
        return false;
    }

private:
    QLineEdit* edit_;
    int max_ = 0;
};

void ShowByteBudget(QLineEdit* edit, int maxBytes) {
    auto* budget = edit->findChild<ByteBudget*>(QStringLiteral("byteBudget"));
    if (!budget)
        budget = new ByteBudget(edit);
    budget->SetMax(maxBytes);
}

} // namespace

CLineEditFilter* AttachInputFilter(QLineEdit* edit, InputKind kind, FieldLength length,
                                   NameRule nameRule) {
    if (DependsOnDevice(kind) && length.unit == FieldLength::Unit::Bytes && length.max > 0)
        ShowByteBudget(edit, length.max);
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

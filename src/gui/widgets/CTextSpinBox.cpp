#include "gui/widgets/CTextSpinBox.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

CTextSpinBox::CTextSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void CTextSpinBox::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
}

// An empty or unreadable text counts as the lowest value.
int CTextSpinBox::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok);
    return ok ? value : m_minimum;
}

// From an empty text the first step shows the lowest value.
void CTextSpinBox::stepBy(int steps) {
    const int value =
        text().isEmpty() ? m_minimum : std::clamp(Value() + steps, m_minimum, m_maximum);
    lineEdit()->setText(QString::number(value));
    selectAll();
}

// Whatever the field's filter let through stands; the check at OK says what is wrong.
QValidator::State CTextSpinBox::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void CTextSpinBox::fixup(QString&) const {}

QSize CTextSpinBox::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    constexpr int kTextMargin = 4; // the line edit's frame and cursor
    const QString widest = QString::number(m_maximum).size() >= QString::number(m_minimum).size()
                               ? QString::number(m_maximum)
                               : QString::number(m_minimum);
    const QSize text(metrics.horizontalAdvance(widest + QLatin1Char('0')) + kTextMargin,
                     lineEdit()->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QSize CTextSpinBox::minimumSizeHint() const {
    return sizeHint();
}

QAbstractSpinBox::StepEnabled CTextSpinBox::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (Value() < m_maximum || text().isEmpty())
        enabled |= StepUpEnabled;
    if (Value() > m_minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

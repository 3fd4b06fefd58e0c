#include "gui/widgets/FocusFrameStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Two one-pixel rectangles inside RECT (the frame stays within the area the control owns): OUTER
// and INNER colour.
void DrawFrame(QPainter* painter, const QRect& rect, const QColor& outer, const QColor& inner) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(outer, 1));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(QPen(inner, 1));
    painter->drawRect(rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

QPalette::ColorGroup Group(const QStyleOption* option) {
    return option->state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
}

void DrawFrame(QPainter* painter, const QStyleOption* option) {
    const QColor highlight = option->palette.color(Group(option), QPalette::Highlight);
    DrawFrame(painter, option->rect, highlight, highlight);
}

// The focus rectangle of a list row or a check box. On a selected row the highlight is the
// background: the frame is the row's text colour inside a darker edge, seen on the row and
// beside it.
void DrawFocusRect(QPainter* painter, const QStyleOptionFocusRect* option) {
    const QColor highlight = option->palette.color(Group(option), QPalette::Highlight);
    if (option->backgroundColor == highlight)
        DrawFrame(painter, option->rect, highlight.darker(170),
                  option->palette.color(Group(option), QPalette::HighlightedText));
    else
        DrawFrame(painter, option->rect, highlight, highlight);
}

} // namespace

FocusFrameStyle::FocusFrameStyle(QStyle* base) : QProxyStyle(base) {}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
            focus && option->rect.isValid())
            DrawFocusRect(painter, focus);
        return;
    case PE_PanelButtonCommand:
    case PE_FrameLineEdit:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if ((option->state & State_HasFocus) && (option->state & State_Enabled))
            DrawFrame(painter, option);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ComboBox || control == CC_SpinBox) && (option->state & State_HasFocus) &&
        (option->state & State_Enabled))
        DrawFrame(painter, option);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    // The current tab of a focused tab bar gets the frame, also when the focus did not come by
    // Tab (a dialog that opens on it); the base style draws the label without its own.
    if (element == CE_TabBarTabLabel && widget && widget->hasFocus() &&
        (option->state & State_Selected) && (option->state & State_Enabled)) {
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            QStyleOptionTab label(*tab);
            label.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &label, painter, widget);
            label.rect = option->rect.adjusted(3, 3, -3, -3);
            DrawFrame(painter, &label);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // A list with the focus but no current row (empty, or nothing chosen yet) shows it on its
    // frame.
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractItemView*>(widget) &&
        (option->state & State_HasFocus) && (option->state & State_Enabled))
        DrawFrame(painter, option);
}

void FocusFrameStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QAbstractItemView*>(widget))
        widget->installEventFilter(this);
}

void FocusFrameStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QAbstractItemView*>(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool FocusFrameStyle::eventFilter(QObject* watched, QEvent* event) {
    // A list repaints only its rows when the focus comes or goes: its frame is repainted too.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        if (auto* widget = qobject_cast<QWidget*>(watched))
            widget->update();
    return QProxyStyle::eventFilter(watched, event);
}

void InstallFocusFrameStyle() {
    QStyle* current = QApplication::style();
    QStyle* base = current ? QStyleFactory::create(current->name()) : nullptr;
    QApplication::setStyle(new FocusFrameStyle(base));
}

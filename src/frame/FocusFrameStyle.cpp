/*
 * Wraps a base style and draws a coloured frame around the control that has the keyboard focus.
 * The usual focus rectangle is replaced by this frame, while command buttons, line edits, combo
 * boxes and spin boxes are painted by the base style first and framed on top.
 * InstallFocusFrameStyle makes the wrapper the style of the whole application.
 */
#include "frame/FocusFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// A one-pixel pen makes drawRect cover one pixel more than the given width and height, hence the
// extra -1 on the right and bottom. For a rectangle 20 wide at x 0, the first pass covers columns
// 0 to 19 and the second 1 to 18.
void DrawFrame(QPainter* painter, const QRect& rect, const QColor& color) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(color, 1));
    // Two one-pixel rectangles inside RECT: the frame stays within the area the control owns.
    for (int i = 0; i < FocusFrameStyle::kWidth; ++i)
        painter->drawRect(rect.adjusted(i, i, -1 - i, -1 - i));
    painter->restore();
}

QColor FrameColor(const QStyleOption* option) {
    const QPalette::ColorGroup group =
        option->state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
    // On a selected list row the highlight is the background: the frame takes the text colour
    // drawn on it.
    if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        focus && focus->backgroundColor == option->palette.color(group, QPalette::Highlight))
        return option->palette.color(group, QPalette::HighlightedText);
    return option->palette.color(group, QPalette::Highlight);
}

} // namespace

FocusFrameStyle::FocusFrameStyle(QStyle* base) : QProxyStyle(base) {}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        if (option->rect.isValid())
            DrawFrame(painter, option->rect, FrameColor(option));
        // The base style is not called here, otherwise its own focus rectangle would show as well.
        return;
    case PE_PanelButtonCommand:
    case PE_FrameLineEdit:
        // The base style paints first, since its panel would otherwise cover the frame.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if ((option->state & State_HasFocus) && (option->state & State_Enabled))
            DrawFrame(painter, option->rect, FrameColor(option));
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
        DrawFrame(painter, option->rect, FrameColor(option));
}

void InstallFocusFrameStyle() {
    QStyle* current = QApplication::style();
    // QProxyStyle takes ownership of its base and setStyle disposes of the style it replaces, so a
    // new instance is created by name instead of wrapping the current object. With a null base
    // QProxyStyle falls back to the default style.
    QStyle* base = current ? QStyleFactory::create(current->name()) : nullptr;
    QApplication::setStyle(new FocusFrameStyle(base));
}

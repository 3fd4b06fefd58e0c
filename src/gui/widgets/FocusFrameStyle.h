#pragma once

#include <QProxyStyle>

// The platform style with a plain keyboard focus: a 2-pixel frame in the highlight colour around
// the control that has the focus (push buttons, check boxes, radio buttons, line edits, combo and
// spin boxes, tab bars, lists and their items; on a selected list row the row's text colour
// inside a darker edge), where the platform styles draw a faint one. Everything else is the base
// style's.
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of BASE; null uses the application's default style.
    explicit FocusFrameStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs FocusFrameStyle on the application around the style it uses now (the platform's, or
// the one named by -style).
void InstallFocusFrameStyle();

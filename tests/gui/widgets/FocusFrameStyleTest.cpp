// The keyboard focus is drawn as a solid 2-pixel frame in the highlight colour.
#include "gui/widgets/FocusFrameStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Size in pixels of the test image and of the rectangle in each style option. They must agree for
// the frame to start at the image's edge.
constexpr int kW = 80;
constexpr int kH = 24;

// Paints with DRAW on a window-coloured image and answers the colours of the two frame pixels
// in the middle of the left edge.
std::pair<QColor, QColor> LeftEdge(const std::function<void(QPainter*)>& draw) {
    QImage image(kW, kH, QImage::Format_RGB32);
    // Pixels the style leaves alone keep the window colour, so a missing frame shows up as a wrong
    // colour.
    image.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    draw(&painter);
    // Painting has to be finished before the pixels are read.
    painter.end();
    // x = 0 is the outer and x = 1 the inner pixel of a 2-pixel frame. Half the height keeps clear
    // of the corners, which a style may round.
    return {image.pixelColor(0, kH / 2), image.pixelColor(1, kH / 2)};
}

// Builds an option that covers the whole image. STATE is added to State_Enabled, so the control is
// drawn as a disabled one in none of the cases.
template <class Option> Option MakeOption(QStyle::State state) {
    Option option;
    option.rect = QRect(0, 0, kW, kH);
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled | state;
    return option;
}

TEST(FocusFrameStyle, FocusedControlsHaveASolidHighlightFrame) {
    // Fusion comes with Qt itself, so the base look does not depend on the desktop's native style.
    FocusFrameStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette palette = QApplication::palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor onSelection = palette.color(QPalette::Active, QPalette::HighlightedText);

    // One control to draw and the colours expected at x = 0 and x = 1. `what` names the control in
    // a failure.
    struct Case {
        const char* what;
        std::function<void(QPainter*)> draw;
        QColor outer;
        QColor inner;
    };
    const Case cases[] = {
        {"focus rectangle (check box, radio button, list item)",
         [&](QPainter* p) {
             auto o = MakeOption<QStyleOptionFocusRect>(QStyle::State_HasFocus);
             // The background tells the style what the rectangle lies on. On the window colour
             // both pixels are plain highlight.
             o.backgroundColor = palette.color(QPalette::Window);
             style.drawPrimitive(QStyle::PE_FrameFocusRect, &o, p);
         },
         highlight, highlight},
        {"focus rectangle on a selected row",
         [&](QPainter* p) {
             auto o = MakeOption<QStyleOptionFocusRect>(QStyle::State_HasFocus);
             // A highlight frame would vanish on a highlight background. The outer pixel is then a
             // darker highlight, its brightness divided by 1.7, and the inner one the colour of
             // selected text.
             o.backgroundColor = highlight;
             style.drawPrimitive(QStyle::PE_FrameFocusRect, &o, p);
         },
         highlight.darker(170), onSelection},
        {"push button",
         [&](QPainter* p) {
             auto o = MakeOption<QStyleOptionButton>(QStyle::State_HasFocus);
             style.drawPrimitive(QStyle::PE_PanelButtonCommand, &o, p);
         },
         highlight, highlight},
        {"line edit",
         [&](QPainter* p) {
             auto o = MakeOption<QStyleOptionFrame>(QStyle::State_HasFocus);
             // The option asks for a 1-pixel frame, so a highlight at x = 1 shows that the focus
             // frame keeps its own width.
             o.lineWidth = 1;
             style.drawPrimitive(QStyle::PE_FrameLineEdit, &o, p);
         },
         highlight, highlight},
        {"combo box",
         [&](QPainter* p) {
             auto o = MakeOption<QStyleOptionComboBox>(QStyle::State_HasFocus);
             style.drawComplexControl(QStyle::CC_ComboBox, &o, p);
         },
         highlight, highlight},
    };
    for (const Case& c : cases) {
        const auto [outer, inner] = LeftEdge(c.draw);
        // name() gives "#rrggbb", which leaves the alpha out of the comparison and reads well in a
        // failure.
        EXPECT_EQ(outer.name(), c.outer.name()) << c.what;
        EXPECT_EQ(inner.name(), c.inner.name()) << c.what;
    }

    // A list with the focus and no current row shows it on its frame.
    QTreeWidget list;
    const auto [listOuter, listInner] = LeftEdge([&](QPainter* p) {
        auto o = MakeOption<QStyleOptionFrame>(QStyle::State_HasFocus);
        o.frameShape = QFrame::StyledPanel;
        o.lineWidth = 1;
        // The list is passed as the widget because the option has no field for a current row. It
        // is empty, so there is none.
        style.drawControl(QStyle::CE_ShapedFrame, &o, p, &list);
    });
    EXPECT_EQ(listOuter.name(), highlight.name());
    EXPECT_EQ(listInner.name(), highlight.name());

    // The current tab of a focused tab bar, also when the focus did not come by Tab.
    QTabBar tabs;
    tabs.addTab(QStringLiteral("one"));
    tabs.show();
    tabs.activateWindow();
    // A widget gets the keyboard focus only in the active window, and activation is asynchronous;
    // without this wait hasFocus() below could still be false.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
    tabs.setFocus();
    ASSERT_TRUE(tabs.hasFocus());
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(QApplication::palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        // The option carries State_Selected but not State_HasFocus, so the style can learn of the
        // focus only from the widget passed with it.
        auto o = MakeOption<QStyleOptionTab>(QStyle::State_Selected);
        style.drawControl(QStyle::CE_TabBarTabLabel, &o, &painter, &tabs);
    }
    // The frame of a tab lies inside its edge, so it is looked for at x = 3 and 4 instead of 0 and
    // 1.
    EXPECT_EQ(image.pixelColor(3, kH / 2).name(), highlight.name());
    EXPECT_EQ(image.pixelColor(4, kH / 2).name(), highlight.name());

    // Without the focus a button keeps the base style's look.
    const auto [outer, inner] = LeftEdge([&](QPainter* p) {
        auto o = MakeOption<QStyleOptionButton>(QStyle::State_None);
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &o, p);
    });
    // Tested for inequality, since the colour the base style puts here is not known to the test.
    EXPECT_NE(inner.name(), highlight.name());
}

} // namespace

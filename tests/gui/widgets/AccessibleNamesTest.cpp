/*
 * Checks the text LabelName makes from a label, then the name Qt's accessibility layer reports for
 * a list that SetBuddy has tied to a label.
 */
#include "gui/widgets/AccessibleNames.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <gtest/gtest.h>

TEST(AccessibleNamesTest, ALabelNamesWithoutItsAccessKeyAndColon) {
    // A doubled && is Qt's escape for a literal ampersand, so one stays, while a key such as (&F)
    // goes together with its brackets.
    const std::pair<const char*, const char*> cases[] = {
        {"&Fax No.:", "Fax No."},
        {"FAX番号(&F):", "FAX番号"},
        {"宛先一覧(&L)：", "宛先一覧"},
        {"Save && &Close", "Save & Close"},
        {"Destination &List", "Destination List"},
        {"Possible dials to add.", "Possible dials to add."},
        {"", ""},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(LabelName(QString::fromUtf8(text)), QString::fromUtf8(name)) << text;
}

// A list does not read its buddy label; SetBuddy gives it the label's name too.
TEST(AccessibleNamesTest, SetBuddyNamesAListAfterItsLabel) {
    QWidget window;
    auto* label = new QLabel(QString::fromUtf8("宛先一覧(&L):"), &window);
    auto* list = new QListWidget(&window);
    SetBuddy(label, list);
    EXPECT_EQ(label->buddy(), list);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    // ASSERT ends the test on null, before a is dereferenced below.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8("宛先一覧"));
}

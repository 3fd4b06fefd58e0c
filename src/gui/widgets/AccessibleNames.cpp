/*
 * Derives a control's accessible name from its label's text and ties the two together.
 */
#include "gui/widgets/AccessibleNames.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

QString LabelName(const QString& labelText) {
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
    static const QRegularExpression colon(QStringLiteral("[:：]\\s*$"));
    QString name = labelText;
    name.remove(accessKey);
    // A doubled ampersand stands for a literal one, so it is parked as U+0001 while single marks
    // go: "R&&D" becomes "R&D".
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QChar(1), QLatin1Char('&'));
    name.remove(colon);
    return name.trimmed();
}

void SetBuddy(QLabel* label, QWidget* buddy) {
    label->setBuddy(buddy);
    buddy->setAccessibleName(LabelName(label->text()));
}

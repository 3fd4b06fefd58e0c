#pragma once

#include <QString>

class QLabel;
class QWidget;

// The name a label gives the control it labels, as assistive technology reads it: the text
// without its access key and closing colon ("&Fax No.:" and "FAX番号(&F):" give "Fax No." and
// "FAX番号").
QString LabelName(const QString& labelText);

// Makes LABEL the label of BUDDY: its access key moves the focus there, and BUDDY takes the
// label's text as its accessible name (lists and tables do not read a buddy label themselves).
// Call it again when the label's text changes.
void SetBuddy(QLabel* label, QWidget* buddy);

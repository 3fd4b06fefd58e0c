#pragma once

#include <QAbstractSpinBox>

class QLineEdit;

// A spin box over a text field: the text stays what the user typed (empty included, the field's
// own typing filter applies to the line edit), and the arrows, Up and Down, Page Up and Page Down
// and the wheel step the number it holds within the range.
class CTextSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit CTextSpinBox(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    // The line edit inside, for the typing filter, the focus and the text.
    QLineEdit* edit() const { return lineEdit(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    // Wide enough for the largest value beside the arrows.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int Value() const;

    int m_minimum = 0;
    int m_maximum = 99;
};

#pragma once
// A spin box that does not quietly turn what was typed into another number.
// A plain spin box drops the keys it cannot take ("2.5" becomes 25) and, on
// leaving the field, puts back the last good value. This one keeps the text
// as typed, so the page can refuse it with a message and nothing is sent.
#include <QSpinBox>

class WholeNumberSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    // The typed text is a whole number within the range.
    bool holdsWholeNumber() const;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void focusOutEvent(QFocusEvent *event) override;
};

#pragma once

#include <QObject>

class Form1;

// Permission to type into encoded text (mnuText): a stored option that locks
// or unlocks the text box of an encoded text.
class TypingPermission : public QObject {
    Q_OBJECT
public:
    explicit TypingPermission(Form1 &form);

    void mnuText_Click();

private:
    Form1 &m_form;
};

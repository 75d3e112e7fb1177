#pragma once

#include <QObject>

class Form1;

// Runs after every change of the text box, whoever made it.
class TextChangeStep : public QObject {
    Q_OBJECT
public:
    explicit TextChangeStep(Form1 &form);

    void run();

private:
    Form1 &m_form;
};

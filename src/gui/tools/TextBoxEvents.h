#pragma once

#include "app/AppContext.h"

#include <QObject>

class Counters;

// What a key-down and a mouse move in the text box refresh. A key refreshes
// the selected-characters count before it takes effect, so the count shows
// the selection as it was before the key. A mouse move refreshes the count
// and the commands that need a selection; those follow a selection made with
// the keyboard only once the mouse moves over the text.
class TextBoxEvents : public QObject {
    Q_OBJECT
public:
    TextBoxEvents(const AppContext &context, Counters &counters);

    void txtNote_KeyDown();
    void txtNote_MouseMove();

private:
    AppContext m_ctx;
    Counters &m_counters;
};

#pragma once

#include "app/AppContext.h"

#include <QObject>

// The three counters under the text box: characters (charCounter), lines (lineCounter)
// and selected characters (selectionCounter), and the messages their clicks show.
// The text-change step refreshes all three; a key-down or a mouse move in
// the text box and the find window refresh the selected-characters count.
class Counters : public QObject {
    Q_OBJECT
public:
    explicit Counters(const AppContext &context);

    // All three, after a change of the text.
    void refresh();
    // "Vybraných znakov: " and the selection's length.
    void showSelected();

    void Label3_Click();
    void Label4_Click();
    void Label5_Click();

private:
    AppContext m_ctx;
};

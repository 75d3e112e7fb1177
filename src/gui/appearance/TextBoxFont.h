#pragma once

#include "app/AppContext.h"

#include <QObject>

class QFont;

// The text box's font: the font chooser and the return to the default font.
// Both store the four font keys as the text box reports its font afterwards;
// startup reads them back.
class TextBoxFont : public QObject {
    Q_OBJECT
public:
    explicit TextBoxFont(const AppContext &context);

    // "Pí&smo textboxu"
    void mnuFontBox_Click();
    // "Pô&vodné písmo textboxu"
    void o25_Click();

    // The chooser offers these sizes only.
    static constexpr int kSmallestSize = 8;
    static constexpr int kLargestSize = 12;

    // `font` with the face name `family`; a font of that face already keeps
    // its stand-in faces.
    static QFont withFace(QFont font, const QString &family);

private:
    void storeFont();

    AppContext m_ctx;
};

#pragma once

#include "app/AppContext.h"

#include <QDialog>

#include <optional>

class QLabel;
class TitleReveal;

// "ASCII kódy": shows the code page 1250 code of every character typed while
// the window has the focus (Enter 13, Backspace 8, Esc 27, č 232). Keys that
// type nothing leave the display as it is. It keeps its own design colours
// whatever the skin; no control in it takes the focus, so the window itself
// gets the keys. Modeless; closing it deletes it.
class KeyCodeWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeyCodeWindow(const AppContext &context);

    // --- Controls ---------------------------------------------------------
    QLabel *headingLabel; // heading "ASCII kódy"
    QLabel *instructionLabel; // the instruction
    QLabel *codeCaption; // "ASCII kód stlačenej klávesy:"
    QLabel *codeDisplay; // the code display
    TitleReveal *titleReveal;

    // What the display shows for a typed text: the code of its character in
    // code page 1250, "—" for a character the code page lacks, nothing for
    // a key that types nothing.
    static std::optional<QString> codeOf(const QString &typed);
    static constexpr char16_t kNoCode = 0x2014; // "—"

    // The design's background, &H00C0FFC0&, and heading colour, &H0000C000&.
    static constexpr unsigned kBackground = 0xC0FFC0;
    static constexpr unsigned kHeading = 0x00C000;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    void buildControls();
    void showCodeOf(const QString &typed);

    AppContext m_ctx;
};

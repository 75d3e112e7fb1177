#pragma once

#include <QPixmap>

#include <cstdint>
#include <initializer_list>

class BackgroundWidget;
class SkinState;
class QAbstractButton;
class QWidget;

// What an auxiliary window (information, ASCII table, find, tips, About,
// licence) takes from the main window's skin when it loads. Its load step
// first sets the background picture, then runs its own `skin` procedure,
// which paints its controls from the skin's farba_* colours with these calls:
//
//     WindowSkin look(skinState);
//     look.loadPicture(*background);
//     look.text({statusLine}, skinState.colors().farba_nadpisu);
//     look.buttons({okButton}, skinState.colors().farba_tlacitka);
//
// Nothing is kept: a window open during a skin change keeps its look until
// it is opened again.
class WindowSkin {
public:
    explicit WindowSkin(const SkinState &skin) : m_skin(skin) {}

    // The picture of the skin in force, decoded once when the skin was
    // chosen and shared by every window; a file that vanished since does not
    // keep a window from opening with its skin.
    QPixmap picture() const;
    void loadPicture(BackgroundWidget &background) const;

    // Text (caption, foreground) colour of labels, check boxes, option
    // buttons, frames and text boxes.
    static void text(std::initializer_list<QWidget *> controls, std::uint32_t colour);
    // Background colour; the control paints its background from then on.
    static void background(std::initializer_list<QWidget *> controls, std::uint32_t colour);
    // Face colour of push buttons; a disabled button greys its text in the
    // face's hue, still readable on that face.
    static void buttons(std::initializer_list<QAbstractButton *> buttons, std::uint32_t colour);
    // Colour of separator lines: QFrame lines with a plain shadow.
    static void lines(std::initializer_list<QWidget *> lines, std::uint32_t colour);

private:
    const SkinState &m_skin;
};

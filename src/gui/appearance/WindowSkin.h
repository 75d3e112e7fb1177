#pragma once

#include <QPixmap>

#include <cstdint>
#include <initializer_list>

class BackgroundWidget;
class Form1;
class QAbstractButton;
class QWidget;

// What an auxiliary window (information, ASCII table, find, tips, About,
// licence) takes from the main window's skin when it loads. Its load step
// first sets the background picture, then runs its own `skin` procedure,
// which paints its controls from Form1's farba_* variables with these calls:
//
//     WindowSkin look(form);
//     look.loadPicture(*background);
//     look.text({Label1}, form.farba_nadpisu);
//     look.buttons({Command1}, form.farba_tlacitka);
//
// Nothing is kept: a window open during a skin change keeps its look until
// it is opened again.
class WindowSkin {
public:
    explicit WindowSkin(const Form1 &form) : m_form(form) {}

    // The picture at the program's folder followed by Form1's `skin`. When
    // that cannot be loaded (no skin chosen, the file vanished since, or it is
    // no picture) the picture the main window shows stands in, so a window
    // always opens, with the skin in force.
    QPixmap picture() const;
    void loadPicture(BackgroundWidget &background) const;

    // Text (caption, foreground) colour of labels, check boxes, option
    // buttons, frames and text boxes.
    static void text(std::initializer_list<QWidget *> controls, std::uint32_t colour);
    // Background colour; the control paints its background from then on.
    static void background(std::initializer_list<QWidget *> controls, std::uint32_t colour);
    // Face colour of push buttons.
    static void buttons(std::initializer_list<QAbstractButton *> buttons, std::uint32_t colour);
    // Colour of separator lines: QFrame lines with a plain shadow.
    static void lines(std::initializer_list<QWidget *> lines, std::uint32_t colour);

private:
    const Form1 &m_form;
};

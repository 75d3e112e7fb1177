#pragma once

#include <QObject>
#include <QString>

// The coder's state: the method and mode, the code in force, whether the
// text box holds encoded text, automatic coding, and the coding options.
// The menus show it (check marks, captions); nobody reads it back from them.
class CodingState : public QObject {
    Q_OBJECT
public:
    enum class Method { None, Ascii, Xor }; // None until startup chooses one
    enum class Mode { None, One, Two };
    // The fence marker that "Vložiť <...>" inserts: plain text is fenced
    // against encoding, encoded text against decoding.
    enum class Fence { Nekodovat, Nedekodovat };

    using QObject::QObject;

    Method method() const { return m_method; }
    bool ascii() const { return m_method == Method::Ascii; }
    bool xorMethod() const { return m_method == Method::Xor; }
    void setMethod(Method method);

    Mode mode() const { return m_mode; }
    // `modd`: 1 or 2, 0 until a mode is chosen.
    int modd() const { return m_mode == Mode::One ? 1 : m_mode == Mode::Two ? 2 : 0; }
    void setMode(Mode mode);

    // `typedCode`: the code exactly as the user typed it.
    const QString &typedCode() const { return m_code; }
    void setCode(const QString &typed) { m_code = typed; }

    // `zakodovane`: the text box holds text encoded in mode 1.
    bool encoded() const { return m_encoded; }
    void setEncoded(bool on);

    // `uzamknute`: encoded text owes a lock against typing.
    bool lockOwed() const { return m_lockOwed; }
    void setLockOwed(bool on) { m_lockOwed = on; }

    // Automatic ASCII coding while typing is switched on (mnuAuto).
    bool autoCoding() const { return m_autoCoding; }
    void setAutoCoding(bool on);
    // `auto_kodovanie`: typed characters are coded right now; the program
    // turns it off while it changes the text itself.
    bool codingTyped() const { return m_codingTyped; }
    void setCodingTyped(bool on) { m_codingTyped = on; }

    // The text may be encoded: it is plain and automatic coding is off.
    bool textIsPlain() const { return !m_encoded && !m_autoCoding; }

    Fence fence() const { return m_fence; }
    void setFence(Fence fence);

    // --- Options (stored) ---------------------------------------------------
    // Line ends are copied unchanged (mnuEnter).
    bool enterPlain() const { return m_enterPlain; }
    void setEnterPlain(bool on);
    // A coded character 26 becomes "(" 27 ")" (mnuEOF).
    bool eofProtection() const { return m_eofProtection; }
    void setEofProtection(bool on);
    // "<nekodovat>" is written as "<nedekodovat>" (mnuAutoNedek).
    bool autoNedekodovat() const { return m_autoNedekodovat; }
    void setAutoNedekodovat(bool on);
    // Typing into encoded text is allowed (mnuText).
    bool typingAllowed() const { return m_typingAllowed; }
    void setTypingAllowed(bool on);

    // Where the last coder stopped: inside a "<nekodovat>" or
    // "<nedekodovat>" section (1) or not (0).
    int nekodovat = 0;
    int nedekodovat = 0;

Q_SIGNALS:
    // Anything the menus show changed.
    void changed();

private:
    template <class T> void set(T &member, T value) {
        if (member == value) return;
        member = value;
        Q_EMIT changed();
    }

    Method m_method = Method::None;
    Mode m_mode = Mode::None;
    QString m_code = QStringLiteral("0");
    bool m_encoded = false;
    bool m_lockOwed = false;
    bool m_autoCoding = false;
    bool m_codingTyped = false;
    Fence m_fence = Fence::Nekodovat;
    bool m_enterPlain = true;
    bool m_eofProtection = true;
    bool m_autoNedekodovat = true;
    bool m_typingAllowed = true;
};

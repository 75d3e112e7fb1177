#pragma once

#include "app/TextSplice.h"

#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>

class QMenu;

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The main text box. Its text is code page 1250 bytes and reads back byte for
// byte whatever was set: a CR LF pair is a line break, a lone CR, a lone LF
// and the other control codes are shown as visible symbols (the Unicode
// control pictures). Positions and lengths count bytes, so a line break
// counts as two characters, as everywhere else in the program.
//
// changed() is emitted after every change of the content, whoever made it,
// synchronously; a handler that changes the text gets a nested changed()
// before its own change returns.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    const std::string &text() const { return m_bytes; }
    void setText(std::string_view bytes);
    // The whole text replaced at the user's request (deleting the whole
    // text): an edit like typing, so it can be undone.
    void setTextAsEdit(std::string_view bytes) { replaceAll(bytes); }
    int length() const { return static_cast<int>(m_bytes.size()); }

    int selStart() const;
    int selLength() const;
    std::string selText() const;
    // Caret to a position, nothing selected.
    void setSelStart(int position);
    // Selects this many characters from the selection start.
    void setSelLength(int length);
    // Replaces the selection (or inserts at the caret); the caret ends after it.
    void setSelText(std::string_view bytes);

    // Locked: the user can move the caret, select (mouse and keyboard) and
    // copy but not change the text; the program still can.
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked);

    // One step of undo over the user's own edits: the text before the last
    // edit comes back, and undoing again brings the edit back. An edit is a
    // run of typing (or of Backspace, or of Delete) that the user did not
    // interrupt by moving the caret, or one paste, cut or other change. Setting
    // the whole text (setText) empties the step, as the program's own changes
    // are not the user's to undo; replacing the selection keeps it.
    bool canUndo() const { return m_canUndo && m_undoAllowed; }
    void undoLastChange();
    // While undo is forbidden (automatic coding is on) neither Ctrl+Z, the
    // context menu nor undoLastChange() undo anything.
    bool undoAllowed() const { return m_undoAllowed; }
    void setUndoAllowed(bool allowed) { m_undoAllowed = allowed; }

    // The box's context menu: undo, cut, copy, paste, delete, select all, in
    // Slovak, showing no key that the window uses for a command of its own.
    // The caller owns it.
    QMenu *createContextMenu();

    // Lines as the box counts them: line breaks plus one.
    int lineCount() const;

    // Key sequences that belong to the window's menu even while the box has
    // the focus (Ctrl+A inserts a fence marker here, it does not select all).
    void setWindowShortcuts(QList<QKeySequence> shortcuts) { m_windowShortcuts = std::move(shortcuts); }

    // The mapping between bytes and what the document holds.
    static QString toDisplay(std::string_view bytes);
    static std::string fromDisplay(const QString &display);
    // The byte a typed or pasted character becomes ("?" outside the code page).
    static QString normaliseTyped(const QString &typed);

    static constexpr const char *kMimeType = "application/x-zakrutnik-cp1250";
    // Clipboard data for these bytes: byte for byte for this program, plain
    // text with the desktop's line ends for others.
    static QMimeData *mimeDataFor(std::string_view bytes);

Q_SIGNALS:
    // The content changed by this splice; changed() follows at once.
    void spliced(const TextSplice &splice);
    void changed();
    // A key is pressed in the box, before it takes effect.
    void keyDown(QKeyEvent *e);
    // The mouse moved over the text (with or without a button held).
    void mouseMoved();
    // A pasted or dropped text held this many characters outside the code
    // page; they went in as "?".
    void unknownCharactersPasted(int count);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void replaceAll(std::string_view bytes);
    QString withShortcut(const QString &caption, const QKeySequence &keys) const;
    void forgetUndo();
    // The document's own report of a change, in display characters.
    struct DocumentChange {
        int position = 0;
        int removed = 0;
        int added = 0;
    };

    void onContentsChange(int position, int removed, int added);
    void onContentsChanged();
    // The change in bytes from the document's report, read from the changed
    // characters only; nothing when the report does not fit the text.
    std::optional<TextSplice> spliceOf(const DocumentChange &change) const;
    // The document's characters from `position` on, line breaks included.
    QString changedCharacters(int position, int count) const;
    static constexpr int kFewCharacters = 64;
    int toBytePosition(int displayPosition) const;
    int toDisplayPosition(int bytePosition) const;

    // What the key being handled does to the text, for joining runs.
    enum class KeyEdit { None, Typing, Backspace, Delete };
    static KeyEdit keyEditOf(const QKeyEvent *e);
    // The base class's handling of a key or an input method event, as one
    // edit of this kind: an edit of the same kind that follows on at the
    // caret joins the run, anything else (a caret move too) ends it.
    template <typename Handle> void handleAsEdit(KeyEdit edit, Handle &&handle);
    void handleKey(QKeyEvent *e);
    void handleInputMethod(QInputMethodEvent *e);
    // The change from reading the whole document, narrowed to the bytes that differ.
    TextSplice wholeTextSplice() const;
    void endRun() { m_runOpen = false; }
    // Joins the change to the open run of its kind; false when it does not follow on.
    bool joinRun(const TextSplice &splice);

    std::string m_bytes; // the content as of the last change
    TextSplice m_undo;   // the last change, taken back by undo
    bool m_canUndo = false;
    KeyEdit m_keyEdit = KeyEdit::None; // the edit the user's key is making now
    bool m_inUserEdit = false;         // a key or input method event is being handled
    bool m_runOpen = false;            // m_undo is a run the next edit of its kind may join
    KeyEdit m_runKind = KeyEdit::None;
    std::uint64_t m_changes = 0; // changes of the text so far
    bool m_undoAllowed = true;
    // Reports of the document since the last change was taken in; with one
    // report the change is read from the changed characters alone.
    DocumentChange m_documentChange;
    int m_documentChanges = 0;
    QList<QKeySequence> m_windowShortcuts;
};

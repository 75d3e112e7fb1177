#include "app/TextBox.h"

#include "core/cp1250.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr char16_t kControlPictures = 0x2400; // U+2400..U+241F stand for codes 0..31
constexpr char16_t kDeletePicture = 0x2421;   // stands for code 127

bool isLineBreak(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n');
}

} // namespace

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent) {
    // Undo is ours (one step that toggles); the document keeps no history.
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection stays visible when the box loses the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::onContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this, &TextBox::onContentsChanged);
    // Mouse moves over the text are reported without a button held too.
    viewport()->setMouseTracking(true);
    // The caret moved or the selection changed by other means than the
    // user's key or input method: typing after it is a new run.
    const auto endRunUnlessEditing = [this] {
        if (!m_inUserEdit) endRun();
    };
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, endRunUnlessEditing);
    connect(this, &QPlainTextEdit::selectionChanged, this, endRunUnlessEditing);
}

void TextBox::setLocked(bool locked) {
    setReadOnly(locked);
    // A read-only box selects with the mouse only unless told otherwise.
    if (locked) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QString TextBox::toDisplay(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            out += QLatin1Char('\n');
            ++i;
        } else if (b == '\t') {
            out += QLatin1Char('\t');
        } else if (b < 0x20) {
            out += QChar(char16_t(kControlPictures + b));
        } else if (b == 0x7F) {
            out += QChar(kDeletePicture);
        } else {
            out += QChar(char16_t(zk::cp1250::toUnicode(b)));
        }
    }
    return out;
}

std::string TextBox::fromDisplay(const QString &display) {
    std::string out;
    out.reserve(static_cast<std::size_t>(display.size()) + 64);
    for (const QChar c : display) {
        const char16_t u = c.unicode();
        if (isLineBreak(c)) {
            out += "\r\n";
        } else if (u >= kControlPictures && u < kControlPictures + 0x20) {
            out += static_cast<char>(u - kControlPictures);
        } else if (u == kDeletePicture) {
            out += '\x7F';
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += static_cast<char>(zk::cp1250::fromUnicodeOrQuestion(u));
        }
    }
    return out;
}

QString TextBox::normaliseTyped(const QString &typed) {
    QString out;
    out.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate()) {
            out += QLatin1Char('?'); // outside the code page by definition
            ++i;
        } else if (c.unicode() < 0x20 || zk::cp1250::fromUnicode(c.unicode())) {
            out += c;
        } else {
            out += QLatin1Char('?');
        }
    }
    return out;
}

void TextBox::onContentsChange(int position, int removed, int added) {
    m_documentChange = {position, removed, added};
    ++m_documentChanges;
    // Each line keeps its shaped glyphs after its layout: without them every
    // caret move and every painting of a long line shapes the whole line
    // again. The flag stays with the line's layout through later changes.
    const QTextDocument *doc = document();
    for (QTextBlock block = doc->findBlock(position); block.isValid() && block.position() <= position + added;
         block = block.next())
        if (QTextLayout *layout = block.layout()) layout->setCacheEnabled(true);
}

QString TextBox::changedCharacters(int position, int count) const {
    const QTextDocument *doc = document();
    QString changed;
    changed.reserve(count);
    // Not through a cursor: a cursor would lay out the line to place itself.
    // A few characters one by one (a typed key in a long line costs no more
    // than the key); more a line at a time, as each character is a search.
    if (count <= kFewCharacters) {
        for (int i = position; i < position + count; ++i) changed += doc->characterAt(i);
        return changed;
    }
    for (QTextBlock block = doc->findBlock(position); block.isValid() && changed.size() < count; block = block.next()) {
        changed += block.text().mid(std::max(0, position - block.position()));
        changed += QChar::ParagraphSeparator; // the line break that ends the line
    }
    changed.truncate(count);
    return changed;
}

std::optional<TextSplice> TextBox::spliceOf(const DocumentChange &change) const {
    const QTextDocument *doc = document();
    const int displayLength = doc->characterCount() - 1; // without the closing paragraph
    // A change that reaches the end counts the document's closing paragraph too.
    const int added = std::min(change.added, displayLength - change.position);
    if (change.position < 0 || added < 0 || change.removed < 0) return std::nullopt;
    const QTextBlock block = doc->findBlock(change.position);
    if (!block.isValid()) return std::nullopt;
    // Every block before the change ends in a CR LF, one character that is two bytes.
    const std::size_t at = static_cast<std::size_t>(change.position) + static_cast<std::size_t>(block.blockNumber());
    if (at > m_bytes.size()) return std::nullopt;
    std::size_t end = at;
    for (int k = 0; k < change.removed && end < m_bytes.size(); ++k)
        end += m_bytes[end] == '\r' && end + 1 < m_bytes.size() && m_bytes[end + 1] == '\n' ? 2 : 1;

    TextSplice splice{at, m_bytes.substr(at, end - at), fromDisplay(changedCharacters(change.position, added))};
    // The text after the change must be as long as the document says.
    const std::size_t newLength = m_bytes.size() - splice.removed.size() + splice.inserted.size();
    if (newLength != static_cast<std::size_t>(displayLength) + static_cast<std::size_t>(doc->blockCount() - 1))
        return std::nullopt;
    return splice;
}

void TextBox::onContentsChanged() {
    const DocumentChange change = m_documentChange;
    const int reports = std::exchange(m_documentChanges, 0);
    std::optional<TextSplice> splice = reports == 1 ? spliceOf(change) : std::nullopt;
    if (!splice) splice = wholeTextSplice(); // read the whole text
    if (splice->removed == splice->inserted) return; // a format change, not a change of the text
    splice->applyTo(m_bytes);
    // The user's key makes one change; a handler's change in between is not the key's.
    const KeyEdit edit = std::exchange(m_keyEdit, KeyEdit::None);
    // Undo keeps the change (or the run) alone, so a typed character costs
    // the same in a short text and a long one.
    if (edit == KeyEdit::None || !m_runOpen || m_runKind != edit || !joinRun(*splice)) {
        m_undo = *splice;
        m_canUndo = true;
        m_runOpen = edit != KeyEdit::None;
        m_runKind = edit;
    }
    ++m_changes;
    Q_EMIT spliced(*splice);
    Q_EMIT changed();
}

TextSplice TextBox::wholeTextSplice() const {
    const std::string now = fromDisplay(document()->toRawText());
    // Only the bytes that differ, so that undo takes back no more than changed
    // and a typed character over a selection can start a run.
    const auto [oldEnd, newEnd] = std::mismatch(m_bytes.begin(), m_bytes.end(), now.begin(), now.end());
    const std::size_t prefix = static_cast<std::size_t>(oldEnd - m_bytes.begin());
    const std::size_t room = std::min(m_bytes.size(), now.size()) - prefix;
    const auto suffix = static_cast<std::size_t>(
        std::mismatch(m_bytes.rbegin(), m_bytes.rbegin() + static_cast<std::ptrdiff_t>(room), now.rbegin()).first -
        m_bytes.rbegin());
    return {prefix, m_bytes.substr(prefix, m_bytes.size() - prefix - suffix),
            now.substr(prefix, now.size() - prefix - suffix)};
}

bool TextBox::joinRun(const TextSplice &splice) {
    TextSplice &run = m_undo;
    switch (m_runKind) {
    case KeyEdit::Typing: // more characters after the run's
        if (!splice.removed.empty() || splice.at != run.at + run.inserted.size()) return false;
        run.inserted += splice.inserted;
        return true;
    case KeyEdit::Backspace: // characters before the run's
        if (!splice.inserted.empty() || !run.inserted.empty() || splice.at + splice.removed.size() != run.at)
            return false;
        run.at = splice.at;
        run.removed.insert(0, splice.removed);
        return true;
    case KeyEdit::Delete: // characters after the run's, at the same place
        if (!splice.inserted.empty() || !run.inserted.empty() || splice.at != run.at) return false;
        run.removed += splice.removed;
        return true;
    case KeyEdit::None: break;
    }
    return false;
}

void TextBox::setText(std::string_view bytes) {
    replaceAll(bytes);
    forgetUndo();
}

void TextBox::forgetUndo() {
    m_undo = {};
    m_canUndo = false;
}

void TextBox::replaceAll(std::string_view bytes) {
    if (bytes == m_bytes) return;
    QTextCursor cursor(document());
    // One edit block: the change handler sees the new text once, never an
    // emptied box in between.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(toDisplay(bytes));
    cursor.endEditBlock();
    QTextCursor start(document());
    setTextCursor(start);
}

int TextBox::toBytePosition(int displayPosition) const {
    const QTextBlock block = document()->findBlock(displayPosition);
    // Every block before this one ends in a CR LF, one display character that is two bytes.
    return displayPosition + (block.isValid() ? block.blockNumber() : document()->blockCount() - 1);
}

int TextBox::toDisplayPosition(int bytePosition) const {
    const int n = std::clamp(bytePosition, 0, length());
    // Block k begins at byte position() + k: find the last block that begins
    // at or before n; the k line breaks before it are one character each.
    const QTextDocument *doc = document();
    int first = 0;
    int last = doc->blockCount() - 1;
    while (first < last) {
        const int middle = first + (last - first + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= n) first = middle;
        else last = middle - 1;
    }
    return n - first;
}

int TextBox::selStart() const {
    const QTextCursor c = textCursor();
    return toBytePosition(c.selectionStart());
}

int TextBox::selLength() const {
    const QTextCursor c = textCursor();
    return toBytePosition(c.selectionEnd()) - toBytePosition(c.selectionStart());
}

std::string TextBox::selText() const {
    const int start = selStart();
    return m_bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(selLength()));
}

void TextBox::setSelStart(int position) {
    endRun(); // the program placed the caret, wherever it was
    QTextCursor c = textCursor();
    c.setPosition(toDisplayPosition(std::max(0, position)));
    setTextCursor(c);
}

void TextBox::setSelLength(int length) {
    endRun();
    const int start = selStart();
    QTextCursor c = textCursor();
    c.setPosition(toDisplayPosition(start));
    c.setPosition(toDisplayPosition(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TextBox::setSelText(std::string_view bytes) {
    QTextCursor c = textCursor();
    c.insertText(toDisplay(bytes));
    setTextCursor(c);
}

void TextBox::undoLastChange() {
    if (!canUndo()) return;
    std::string target = m_bytes;
    m_undo.revertIn(target);
    // Put the caret at the end of what the undo changed.
    std::size_t prefix = 0;
    while (prefix < target.size() && prefix < m_bytes.size() && target[prefix] == m_bytes[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < target.size() - prefix && suffix < m_bytes.size() - prefix &&
           target[target.size() - 1 - suffix] == m_bytes[m_bytes.size() - 1 - suffix])
        ++suffix;
    // Undoing again brings back the bytes that differ.
    TextSplice redo{prefix, m_bytes.substr(prefix, m_bytes.size() - prefix - suffix),
                    target.substr(prefix, target.size() - prefix - suffix)};
    replaceAll(target);
    // Undoing again brings the edit back, unless the change step refused
    // the undone text and put something else there.
    if (m_bytes == target) {
        m_undo = std::move(redo);
        m_canUndo = true;
        endRun();
    } else {
        forgetUndo();
    }
    setSelStart(static_cast<int>(target.size() - suffix));
}

int TextBox::lineCount() const { return document()->blockCount(); }

bool TextBox::event(QEvent *e) {
    if (e->type() == QEvent::KeyPress) Q_EMIT keyDown(static_cast<QKeyEvent *>(e));
    if (e->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(e);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence &s : std::as_const(m_windowShortcuts)) {
            if (s.matches(pressed) == QKeySequence::ExactMatch) {
                e->ignore(); // let the window's shortcut have it
                return true;
            }
        }
    }
    return QPlainTextEdit::event(e);
}

TextBox::KeyEdit TextBox::keyEditOf(const QKeyEvent *e) {
    // Cut and paste (Shift+Delete, Shift+Insert too) and the word and line
    // deletions with Ctrl are steps of their own.
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste)) return KeyEdit::None;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return KeyEdit::None;
    switch (e->key()) {
    case Qt::Key_Backspace: return KeyEdit::Backspace;
    case Qt::Key_Delete: return KeyEdit::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyEdit::Typing;
    default: break;
    }
    const QString text = e->text();
    const bool typed = !text.isEmpty() && (text.at(0).unicode() >= 0x20 || text.at(0) == QLatin1Char('\t'));
    return typed ? KeyEdit::Typing : KeyEdit::None;
}

template <typename Handle> void TextBox::handleAsEdit(KeyEdit edit, Handle &&handle) {
    const QTextCursor before = textCursor();
    const std::uint64_t changes = m_changes;
    m_keyEdit = edit;
    m_inUserEdit = true;
    std::forward<Handle>(handle)();
    m_inUserEdit = false;
    m_keyEdit = KeyEdit::None;
    // A key that moved the caret or the selection without changing the text
    // (arrows, Home, Shift+arrows) ends the run.
    const QTextCursor after = textCursor();
    if (m_changes == changes && (after.position() != before.position() || after.anchor() != before.anchor()))
        endRun();
}

void TextBox::keyPressEvent(QKeyEvent *e) {
    if (e->matches(QKeySequence::Undo)) {
        if (!isReadOnly()) undoLastChange(); // nothing while undo is forbidden
        return;
    }
    if (e->matches(QKeySequence::Redo)) return; // undo again is the redo
    handleAsEdit(keyEditOf(e), [this, e] { handleKey(e); });
}

void TextBox::handleKey(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter makes a CR LF, with or without Shift (never a soft line break).
        if (!isReadOnly() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            textCursor().insertText(QStringLiteral("\n"));
            ensureCursorVisible();
        }
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).unicode() >= 0x20) {
        const QString normal = normaliseTyped(text);
        if (normal != text) {
            QKeyEvent mapped(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                             e->nativeModifiers(), normal, e->isAutoRepeat(), static_cast<quint16>(e->count()));
            QPlainTextEdit::keyPressEvent(&mapped);
            e->setAccepted(mapped.isAccepted());
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

QString TextBox::withShortcut(const QString &caption, const QKeySequence &keys) const {
    // A key the window uses for one of its own commands would do that here.
    for (const QKeySequence &s : m_windowShortcuts)
        if (keys.matches(s) == QKeySequence::ExactMatch) return caption;
    return keys.isEmpty() ? caption : caption + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
}

QMenu *TextBox::createContextMenu() {
    // Slovak like the rest of the program, with the box's own undo step.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("txtNoteMenu"));
    const bool editable = !isReadOnly();
    const bool selected = textCursor().hasSelection();
    const auto add = [&](const char *caption, const QKeySequence &keys, bool enabled, auto &&action) {
        QAction *a = menu->addAction(withShortcut(QString::fromUtf8(caption), keys));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    add("&Späť", QKeySequence(QKeySequence::Undo), editable && canUndo(), [this] { undoLastChange(); });
    menu->addSeparator();
    add("&Vystrihnúť", QKeySequence(QKeySequence::Cut), editable && selected, [this] { cut(); });
    add("&Kopírovať", QKeySequence(QKeySequence::Copy), selected, [this] { copy(); });
    add("&Prilepiť", QKeySequence(QKeySequence::Paste), editable && canPaste(), [this] { paste(); });
    add("O&dstrániť", QKeySequence(), editable && selected, [this] { textCursor().removeSelectedText(); });
    menu->addSeparator();
    add("Vybrať &všetko", QKeySequence(QKeySequence::SelectAll), !document()->isEmpty(), [this] { selectAll(); });
    return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent *e) {
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TextBox::inputMethodEvent(QInputMethodEvent *e) {
    // A committed text is typing; a change of the pre-edit text alone changes nothing.
    handleAsEdit(e->commitString().isEmpty() ? KeyEdit::None : KeyEdit::Typing, [this, e] { handleInputMethod(e); });
}

void TextBox::mousePressEvent(QMouseEvent *e) {
    endRun(); // the caret placed by the mouse, even where it already was
    QPlainTextEdit::mousePressEvent(e);
}

void TextBox::handleInputMethod(QInputMethodEvent *e) {
    const QString normal = normaliseTyped(e->commitString());
    if (normal == e->commitString()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent mapped(e->preeditString(), e->attributes());
    mapped.setCommitString(normal, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&mapped);
}

void TextBox::mouseMoveEvent(QMouseEvent *e) {
    QPlainTextEdit::mouseMoveEvent(e);
    Q_EMIT mouseMoved();
}

QMimeData *TextBox::createMimeDataFromSelection() const { return mimeDataFor(selText()); }

QMimeData *TextBox::mimeDataFor(std::string_view bytes) {
    auto *mime = new QMimeData;
    // Inside the program a copy comes back byte for byte; other programs get
    // ordinary text with the desktop's line ends.
    mime->setData(QString::fromLatin1(kMimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QString plain;
    plain.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            plain += QLatin1Char('\n');
            ++i;
        } else {
            plain += QChar(char16_t(zk::cp1250::toUnicode(static_cast<unsigned char>(bytes[i]))));
        }
    }
    mime->setText(plain);
    return mime;
}

bool TextBox::canInsertFromMimeData(const QMimeData *source) const {
    return source->hasFormat(QString::fromLatin1(kMimeType)) || source->hasText();
}

void TextBox::insertFromMimeData(const QMimeData *source) {
    if (isReadOnly()) return;
    std::string bytes;
    int unknown = 0;
    if (source->hasFormat(QString::fromLatin1(kMimeType))) {
        const QByteArray raw = source->data(QString::fromLatin1(kMimeType));
        bytes.assign(raw.constData(), static_cast<std::size_t>(raw.size()));
    } else {
        // Text from elsewhere: any line end becomes CR LF, characters outside
        // the code page become "?".
        const QString text = source->text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\r')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
                bytes += "\r\n";
            } else if (isLineBreak(c)) {
                bytes += "\r\n";
            } else if (c.isHighSurrogate() && i + 1 < text.size()) {
                bytes += '?';
                ++unknown;
                ++i;
            } else {
                bytes += static_cast<char>(zk::cp1250::fromUnicodeOrQuestion(c.unicode()));
                if (bytes.back() == '?' && c != QLatin1Char('?')) ++unknown;
            }
        }
    }
    setSelText(bytes);
    ensureCursorVisible();
    if (unknown > 0) Q_EMIT unknownCharactersPasted(unknown);
}

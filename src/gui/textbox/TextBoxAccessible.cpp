// The box as an editable text to screen readers and voice control.

#include "textbox/TextBoxAccessible.h"

#include "textbox/TextBox.h"

#include <QAccessibleWidget>


namespace {

class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    TextBox *box() const { return static_cast<TextBox *>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.editable = !box()->locked();
        s.readOnly = box()->locked();
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Offsets count characters as shown: a line break is one.
    int toOffset(int position) const { return position - box()->lineOfPosition(position); }
    int toPosition(int offset) const { return box()->positionOfOffset(offset); }

    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index != 0 || box()->selLength() == 0) return;
        *start = toOffset(box()->selStart());
        *end = toOffset(box()->selStart() + box()->selLength());
    }
    int selectionCount() const override { return box()->selLength() > 0 ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->select(box()->caretPosition(), box()->caretPosition()); }
    void setSelection(int, int start, int end) override { box()->select(toPosition(start), toPosition(end)); }
    int cursorPosition() const override { return toOffset(box()->caretPosition()); }
    void setCursorPosition(int position) override { box()->setSelStart(toPosition(position)); }
    QString text(int start, int end) const override {
        const int from = toPosition(start);
        const int to = toPosition(end);
        return TextBox::toDisplay(std::string_view(box()->text()).substr(static_cast<std::size_t>(from),
                                                                          static_cast<std::size_t>(std::max(0, to - from))));
    }
    int characterCount() const override { return toOffset(box()->length()); }
    QRect characterRect(int offset) const override {
        // The character's box, as wide as it shows and as high as its line;
        // none at the end of the text, where there is no character.
        if (offset < 0 || offset >= characterCount()) return {};
        const QRectF r = box()->characterRect(toPosition(offset));
        return {box()->viewport()->mapToGlobal(QPoint(qRound(r.x()), qRound(r.y()))),
                QSize(qRound(r.width()), qRound(r.height()))};
    }
    int offsetAtPoint(const QPoint &point) const override {
        return toOffset(box()->positionAt(box()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int) override {
        box()->setSelStart(toPosition(start));
        box()->ensureCursorVisible();
    }
    QString attributes(int offset, int *start, int *end) const override {
        // One face for the whole text: the line holds the offset's run, in
        // the form Qt's own text box answers (IAccessible2's text attributes).
        const int count = characterCount();
        if (offset == -2) offset = cursorPosition();
        if (offset == -1 || offset == count) offset = count - 1;
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return {};
        }
        const int line = box()->lineOfPosition(toPosition(offset));
        *start = toOffset(box()->lineStart(line));
        *end = toOffset(box()->lineEnd(line)) + 1;
        const QFont font = box()->font();
        QString family = font.family();
        for (const QChar c : {QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char(','), QLatin1Char('='), QLatin1Char(';'),
                              QLatin1Char('"')})
            family.replace(c, QLatin1Char('\\') + c);
        QString attributes = QStringLiteral("font-family:\"%1\";").arg(family);
        if (const int size = qRound(font.pointSizeF()); size > 0) attributes += QStringLiteral("font-size:%1pt;").arg(size);
        attributes += QStringLiteral("font-weight:%1;").arg(font.weight() > QFont::Normal ? QLatin1String("bold")
                                                                                          : QLatin1String("normal"));
        attributes += QStringLiteral("font-style:%1;").arg(font.italic() ? QLatin1String("italic") : QLatin1String("normal"));
        attributes += QStringLiteral("text-position:baseline;");
        return attributes;
    }

    // Edits through accessibility (voice control) are the user's, as typing.
    void deleteText(int start, int end) override { box()->editAsUser(toPosition(start), toPosition(end), {}); }
    void insertText(int offset, const QString &text) override {
        const int at = toPosition(offset);
        box()->editAsUser(at, at, text);
    }
    void replaceText(int start, int end, const QString &text) override {
        box()->editAsUser(toPosition(start), toPosition(end), text);
    }

    // Words, sentences, lines and the rest as Qt's own text boxes give them.
    // The item before an offset is the one before the item at it, the item
    // after it the one from the item's end, as there.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override {
        return answer(itemAt(offset, type), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override {
        const std::pair<int, int> item = itemAt(offset, type);
        return answer(item.first > 0 ? itemAt(item.first - 1, type) : item, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override {
        return answer(itemAt(itemAt(offset, type).second, type), start, end);
    }

private:
    QString answer(std::pair<int, int> item, int *start, int *end) const {
        *start = item.first;
        *end = item.second;
        return text(item.first, item.second);
    }

    // The item of a kind around an offset, as offsets. An offset outside the
    // text (-1, -2 or past the end) stands for the caret's.
    std::pair<int, int> itemAt(int offset, QAccessible::TextBoundaryType type) const {
        const int count = characterCount();
        if (offset < 0 || offset > count) offset = cursorPosition();
        const int line = box()->lineOfPosition(toPosition(offset));
        const int lineStart = toOffset(box()->lineStart(line));
        const int lineEnd = toOffset(box()->lineEnd(line));
        switch (type) {
        case QAccessible::CharBoundary: return {offset, std::min(offset + 1, count)};
        case QAccessible::NoBoundary: return {0, count};
        case QAccessible::LineBoundary: // lines do not wrap: a line is a paragraph
        case QAccessible::ParagraphBoundary: return {lineStart, lineEnd};
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: break;
        }
        // Words and sentences never reach past their line.
        const std::pair<int, int> item = box()->itemAround(toPosition(offset), type);
        return {toOffset(item.first), toOffset(item.second)};
    }
};

} // namespace

QAccessibleInterface *textBoxAccessible(const QString &className, QObject *object) {
    if (className == QLatin1String("TextBox") && object && object->isWidgetType())
        return new TextBoxAccessible(static_cast<TextBox *>(object));
    return nullptr;
}

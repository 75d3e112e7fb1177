#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessible interface of a TextBox: its text, caret, selection and
// edits as QPlainTextEdit's accessible interface gives them. A factory for
// QAccessible::installFactory.
QAccessibleInterface *textBoxAccessible(const QString &className, QObject *object);

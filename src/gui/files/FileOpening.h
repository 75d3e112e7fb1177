#pragma once

#include "app/AppContext.h"

#include <QObject>

// "&Otvoriť" (Ctrl+O) and "P&ridať" (Ctrl+R): a text file into the text box,
// in its place or after the text and a line end. Files are code page 1250
// bytes taken as they are; only one final CR LF is dropped.
class FileOpening : public QObject {
    Q_OBJECT
public:
    explicit FileOpening(const AppContext &context);

    void mnuOpen_Click();
    void mnuPaste_Click();

private:
    enum class Kind { Open, Add };
    void bringIn(Kind kind);

    AppContext m_ctx;
};

#pragma once

#include "app/AppContext.h"

#include <QObject>

class Decoding;
class QAction;

// "Nájsť zabudnutý kód…": tries every code of the method on what F3 would
// decode (core/code_guess.h), shows the best five with how sure it is and the
// start of each result, and decodes with the chosen one exactly as F3 with
// that code would. Escape leaves everything as it was.
class CodeSearch : public QObject {
    Q_OBJECT
public:
    CodeSearch(const AppContext &context, Decoding &decoding, QAction *item);

    void mnuNajstKod_Click();

private:
    AppContext m_ctx;
    Decoding &m_decoding;
};

#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QStringList>

class FileOpening;

// Files that come to the program from outside its file dialog: named on the
// command line, handed over by a later start, or dropped on the window or
// the text box. The first is opened as "&Otvoriť" opens a file, the others
// are added as "P&ridať" adds one, each with that command's questions and
// limits; the files refused are told in one message once all were tried.
class FileArrivals : public QObject {
    Q_OBJECT
public:
    FileArrivals(const AppContext &context, FileOpening &opening);

    void bringIn(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bringInNow();
    // While the text is coded, or coded while typed, Open and Add are off.
    bool filesMayComeIn() const;

    AppContext m_ctx;
    FileOpening &m_opening;
    QStringList m_waiting;
};

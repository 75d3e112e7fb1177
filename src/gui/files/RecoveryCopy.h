#pragma once

#include "app/AppContext.h"
#include "coding/CodingState.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// A copy of a text that no file holds, so that a killed program, a crash or
// a lost session loses at most the last second of typing. It lives in the
// user's private state folder ($XDG_STATE_HOME/zakrutnik, the folder 0700,
// the file 0600), is written one second after a change (a single-shot
// timer, so that steady typing is copied every second too), and is removed
// once the text is in a file or dropped, and when the program ends normally.
// A coded text is kept coded, as it stands in the box, with its method. The
// next start offers it back. Like Kate's swap files, one copy for the
// program (it runs once per user), and refusing it discards it.
class RecoveryCopy : public QObject {
    Q_OBJECT
public:
    // The text as it was kept: its bytes and the method it is coded with
    // (None: plain).
    struct Kept {
        std::string text;
        CodingState::Method codedWith = CodingState::Method::None;
    };

    // Keeps the copy in `folder`; an empty folder keeps none.
    RecoveryCopy(const AppContext &context, QString folder);

    QString path() const;
    // How long after a change the copy is written (one second unless set).
    void setDelay(std::chrono::milliseconds delay) { m_due.setInterval(delay); }

    // Now: the copy of the box as it stands, or none when it holds nothing
    // to lose.
    void update();
    // No copy (a normal end).
    void remove();

    // At start, a copy left by a run that did not end normally: "Obnoviť
    // neuložený text?". "Áno" hands it to `putBack`; "Nie" removes it.
    // True when it was put back. The text is watched from here on.
    bool offerBack(const std::function<bool(const Kept &)> &putBack);

    // The copy on the disk, if any and readable.
    std::optional<Kept> read() const;

private:
    void watch();
    void changed();

    AppContext m_ctx;
    QString m_folder;
    QTimer m_due;
    bool m_watching = false;
};

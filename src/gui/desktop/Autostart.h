#pragma once

#include "app/AppContext.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// "Automaticky spúšťať po &štarte PC": the program in the desktop's list of
// programs started when the user logs in, the freedesktop autostart entry
// $XDG_CONFIG_HOME/autostart/Zakrutnik.desktop. Checking the option writes
// the entry, unchecking removes it; "Kor" remembers the choice for the check
// mark at the next start. A failure to write or remove the entry is passed
// over: the check mark and "Kor" follow the user's choice all the same.
class Autostart : public QObject {
    Q_OBJECT
public:
    explicit Autostart(const AppContext &context);

    void mnuSpust_Click();

    // Where the entry lives for the running user.
    static QString entryPath();
    // The entry that starts `program` (an absolute path).
    static QByteArray entryText(const QString &program);
    // `program` as one argument of an Exec line, quoted and escaped.
    static QString execArgument(const QString &program);
    // `text` as a string value of a desktop entry, its special characters escaped.
    static QString stringValue(const QString &text);

    // Write or replace the entry for the running program file; remove it.
    // True when done.
    static bool SaveString();
    static bool DelSetting();

private:
    AppContext m_ctx;
};

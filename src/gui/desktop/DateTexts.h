#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// Dates and times that the program writes into its Slovak texts: in the
// user's locale, and in the Slovak forms ("13. 12. 2026", "9:05") when the
// user has set no locale at all (C or POSIX), whose forms are English.
QLocale dateLocale(const QLocale &system = QLocale::system());

// The short forms of a date and a time in dateLocale().
QString shortDate(const QDate &date);
QString shortTime(const QTime &time);

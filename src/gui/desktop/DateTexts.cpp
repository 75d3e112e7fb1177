/*
 * Formats short dates and times in the system locale, or in Slovak (Slovakia) when the system
 * locale is C.
 */
#include "desktop/DateTexts.h"

QLocale dateLocale(const QLocale &system) {
    if (system.language() == QLocale::C) return QLocale(QLocale::Slovak, QLocale::Slovakia);
    return system;
}

QString shortDate(const QDate &date) { return dateLocale().toString(date, QLocale::ShortFormat); }

QString shortTime(const QTime &time) { return dateLocale().toString(time, QLocale::ShortFormat); }

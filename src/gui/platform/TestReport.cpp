/*
 * Writes one-line reports to standard error, and only when ZAKRUTNIK_TEST_REPORT is set, so that a
 * test running the program can follow it.
 */
#include "platform/TestReport.h"

#include <cstdio>
#include <cstdlib>

namespace test_report {

bool enabled() {
    static const bool on = std::getenv("ZAKRUTNIK_TEST_REPORT") != nullptr;
    return on;
}

void say(const char *what, const QString &text) {
    if (!enabled()) return;
    QString line = QStringLiteral("zakrutnik-test: ") + QLatin1String(what);
    if (!text.isEmpty()) {
        QString oneLine = text;
        // CR LF is replaced first, so that a pair becomes one \n and not two.
        oneLine.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
            .replace(QLatin1Char('\r'), QStringLiteral("\\n"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        line += QStringLiteral(": ") + oneLine;
    }
    // Written whole and flushed: the test reads it while the program runs.
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace test_report

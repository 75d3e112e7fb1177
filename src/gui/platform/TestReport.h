#pragma once

#include <QString>

// What a test that starts the real program needs to know of it, said on
// standard error when the environment variable ZAKRUTNIK_TEST_REPORT is set
// (and nothing otherwise): the text of every message box as it opens, and
// that the main window is up with start-up done. One line each:
//   zakrutnik-test: message: <text>    (line ends inside the text as \n)
//   zakrutnik-test: ready
// The program's own words, so that such tests read no private log of Qt's.
namespace test_report {

bool enabled();
void say(const char *what, const QString &text = {});

} // namespace test_report

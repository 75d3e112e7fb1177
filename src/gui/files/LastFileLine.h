#pragma once

#include <QString>

// The last-file line (lastFileLine) and the sizes shown with files.

// "Posledný súbor: " path " (" size in kB ")", measured now.
QString lastFileLine(const QString &path);

// A size in kilobytes of 1024 bytes, rounded and grouped by the user's locale ("1 234").
QString kilobytes(qint64 bytes);

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class Platform;

// The files that the commands refused while many came in together (named on
// the command line, handed over by a later start, dropped on the window):
// told in one message once all have been tried, not in a box for each. A
// single refusal is told as the command tells it alone. Only the first
// names are kept; any number of refusals costs the same memory.
class FileRefusals {
public:
    // The names a message lists; the rest are counted.
    static constexpr qsizetype kListed = 20;

    // `reason` is what the list says after the name; `alone` tells the
    // refusal as the command does when it is the only one.
    void add(const QString &path, const QString &reason, std::function<void(Platform &)> alone);
    qsizetype count() const { return m_count; }

    // One message, or none when nothing was refused.
    void tell(Platform &platform) const;
    // The message's text for more than one refusal.
    QString text() const;

private:
    std::vector<std::pair<QString, QString>> m_listed; // name and reason
    std::function<void(Platform &)> m_alone;
    qsizetype m_count = 0;
};

// A file's name as a message shows it: a NUL byte as "␀" (a message box
// would end the name there), a name too long for a window shortened in its
// middle.
QString shownFileName(const QString &path);

// "a.txt, b.txt a ešte 12 súborov": the first names of a list and how many
// more there are.
QString fileNameList(const QStringList &paths, qsizetype listed = FileRefusals::kListed);

// "1 súbor", "3 súbory", "12 súborov".
QString fileCount(qsizetype count);

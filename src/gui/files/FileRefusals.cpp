#include "files/FileRefusals.h"

#include "platform/Platform.h"

namespace {
// The longest name a message shows whole.
constexpr qsizetype kLongestShownName = 160;

QString andMore(qsizetype more) { return QStringLiteral("a ešte ") + fileCount(more); }
} // namespace

void FileRefusals::add(const QString &path, const QString &reason, std::function<void(Platform &)> alone) {
    if (m_count == 0) m_alone = std::move(alone);
    if (m_count < kListed) m_listed.emplace_back(path, reason);
    ++m_count;
}

void FileRefusals::tell(Platform &platform) const {
    if (m_count == 0) return;
    if (m_count == 1) {
        m_alone(platform);
        return;
    }
    platform.messageBox(text(), MessageIcon::Warning, QStringLiteral("Súbory neboli otvorené"));
}

QString FileRefusals::text() const {
    QString text = QStringLiteral("Nepodarilo sa otvoriť ") + fileCount(m_count) + QLatin1Char(':');
    for (const auto &[path, reason] : m_listed)
        text += QLatin1Char('\n') + shownFileName(path) + QStringLiteral(" (") + reason + QLatin1Char(')');
    if (m_count > kListed) text += QLatin1Char('\n') + andMore(m_count - kListed) + QLatin1Char('.');
    return text;
}

QString shownFileName(const QString &path) {
    QString shown = path;
    shown.replace(QChar(u'\0'), QChar(u'\u2400'));
    if (shown.size() > kLongestShownName) {
        // Not between the halves of a character outside the basic plane.
        qsizetype head = kLongestShownName / 2, tail = kLongestShownName / 2;
        if (shown.at(head - 1).isHighSurrogate()) --head;
        if (shown.at(shown.size() - tail).isLowSurrogate()) --tail;
        shown = shown.left(head) + QChar(u'\u2026') + shown.right(tail);
    }
    return shown;
}

QString fileNameList(const QStringList &paths, qsizetype listed) {
    QStringList shown;
    for (qsizetype i = 0; i < paths.size() && i < listed; ++i) shown << shownFileName(paths.at(i));
    QString text = shown.join(QStringLiteral(", "));
    if (paths.size() > listed) text += QLatin1Char(' ') + andMore(paths.size() - listed);
    return text;
}

QString fileCount(qsizetype count) {
    const QString n = QString::number(count);
    if (count == 1) return n + QStringLiteral(" súbor");
    if (count >= 2 && count <= 4) return n + QStringLiteral(" súbory");
    return n + QStringLiteral(" súborov");
}

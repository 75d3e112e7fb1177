#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// One running copy per user. The first start holds a lock in a folder that
// only this user can write and listens on a local socket beside it; a later
// start finds the lock held, hands its files (and the desktop's permission
// to bring a window forward) to the running copy over that socket and ends.
// The socket is a plain Unix-domain socket: Qt's local socket brings Qt
// Network, whose libraries (Kerberos, the proxy resolver) took a good share
// of the program's start only to be loaded.
//
// The lock is a kernel lock on an open file (flock), which ends with the
// process that holds it: a lock file left behind by a crash, or one that is
// empty or holds garbage, names no live copy and is simply taken over.
// A start that cannot lock at all (no private folder, a read-only one) runs
// on its own rather than not at all.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The lock and the socket in the private runtime folder of this user.
    SingleInstance();
    // The lock and the socket in this folder (which the caller has checked).
    explicit SingleInstance(const QString &folder);
    ~SingleInstance() override;

    bool isFirst() const { return m_first; }

    // First copy: starts listening for later starts. False when it cannot
    // (the program then runs alone, as without a lock).
    bool listen();
    // What became of a later start's request.
    enum class HandOver {
        Taken,  // the running copy has taken it
        Queued, // it waits in the socket: the running copy takes it when it answers again
        Lost,   // not handed over: no copy listens (or it hung up without taking it)
        TooLarge, // not handed over: the list is larger than a request may be
    };
    // Later start: hands these files and the activation token to the running
    // copy and waits until it has taken them; stops waiting early when that
    // copy is stopped (a stopped process answers nothing until continued).
    HandOver handOver(const QStringList &files, const QByteArray &activationToken, int timeoutMs = 10000) const;

    // A folder of this user's own that no other user can write: the session's
    // runtime folder, else a folder in the user's cache made private (0700).
    // Empty when there is none.
    static QString privateFolder();
    // True for a real folder (not a link) owned by this user that nobody else may write.
    static bool isPrivateFolder(const QString &path);

    static QString lockName() { return QStringLiteral("Zakrutnik.lock"); }
    static QString socketName() { return QStringLiteral("Zakrutnik.socket"); }

    // The activation token a launcher gave this start: Wayland's xdg-activation
    // token or X11's startup notification id.
    static QByteArray activationTokenOfThisStart();

    // No request of a start is larger; a peer that sends more is cut off.
    // Room for a command line's worth of names made absolute (400,000 names
    // in a deep folder come to some 40 MB); a request is only kept as far as
    // it has arrived.
    static constexpr qsizetype kLargestRequest = qsizetype{256} << 20;

Q_SIGNALS:
    // A later start asked for the window (and these files, possibly none).
    void requested(const QStringList &files, const QByteArray &activationToken);

private:
    void acceptWaiting();
    bool lockIn(const QString &folder);
    bool holderIsStopped() const;
    QString socketPath() const;

    QString m_folder;
    int m_lockFd = -1;
    bool m_first = true;
    int m_listenFd = -1;
    QSocketNotifier *m_listener = nullptr;
};

#include "desktop/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a later start sends: a mark, the activation token and the files.
constexpr quint32 kRequestMark = 0x5a4b5231;
// The running copy's answer once it has taken a request.
constexpr char kTaken = 'k';
// No request of a start is this large; a peer that sends more is cut off.
constexpr qint64 kLargestRequest = 16 << 20;

bool usableFolder(const QString &path) {
    return !path.isEmpty() && SingleInstance::isPrivateFolder(path) &&
           ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

} // namespace

bool SingleInstance::isPrivateFolder(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString SingleInstance::privateFolder() {
    // Read directly rather than through QStandardPaths, which falls back to a
    // folder under /tmp that another user may have made first.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (usableFolder(runtime)) return runtime;

    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache)) return {};
    const QString folder = cache + QStringLiteral("/zakrutnik-run");
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return {};
    return usableFolder(folder) ? folder : QString();
}

QByteArray SingleInstance::activationTokenOfThisStart() {
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (token.isEmpty()) token = qgetenv("DESKTOP_STARTUP_ID");
    return token;
}

SingleInstance::SingleInstance() : SingleInstance(privateFolder()) {}

SingleInstance::SingleInstance(const QString &folder) : m_folder(folder) {
    if (!m_folder.isEmpty()) lockIn(m_folder);
}

SingleInstance::~SingleInstance() {
    if (m_server) m_server->close();
    // Closing the file ends the lock; the file itself may stay, it holds no claim.
    if (m_lockFd >= 0) ::close(m_lockFd);
}

bool SingleInstance::lockIn(const QString &folder) {
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + lockName());
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false; // no lock possible: run alone
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        // Held by a live copy: this start hands over. Locks not supported
        // here: run alone.
        m_first = reason != EWOULDBLOCK;
        return false;
    }
    m_lockFd = fd;
    // The holder's process number, for a person who looks; nobody relies on it.
    const QByteArray pid = QByteArray::number(::getpid()) + '\n';
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, pid.constData(), static_cast<size_t>(pid.size()));
    }
    return true;
}

bool SingleInstance::listen() {
    if (m_lockFd < 0) return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = m_folder + QLatin1Char('/') + socketName();
    // This copy holds the lock, so a socket file found here is a dead copy's.
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) serve(socket);
    });
    return true;
}

void SingleInstance::serve(QLocalSocket *socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto readRequest = [this, socket] {
        if (socket->bytesAvailable() > kLargestRequest) return socket->abort();
        QDataStream in(socket);
        in.setVersion(QDataStream::Qt_6_0);
        in.startTransaction();
        quint32 mark = 0;
        QByteArray token;
        QStringList files;
        in >> mark >> token >> files;
        if (!in.commitTransaction()) {
            if (in.status() == QDataStream::ReadCorruptData) socket->abort();
            return; // the rest is still on its way
        }
        if (mark != kRequestMark) return socket->abort();
        socket->write(&kTaken, 1);
        socket->flush();
        socket->disconnectFromServer();
        Q_EMIT requested(files, token);
    };
    connect(socket, &QLocalSocket::readyRead, this, readRequest);
    if (socket->bytesAvailable() > 0) readRequest();
}

bool SingleInstance::handOver(const QStringList &files, const QByteArray &activationToken, int timeoutMs) const {
    if (m_folder.isEmpty()) return false;
    const QString path = m_folder + QLatin1Char('/') + socketName();
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return static_cast<int>(qMax<qint64>(0, timeoutMs - clock.elapsed())); };

    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(left())) break;
        if (left() == 0) return false;
        // The running copy holds the lock but is not listening yet: it is
        // still starting. Nothing signals that moment across processes.
        QThread::msleep(50);
    }
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kRequestMark << activationToken << files;
    socket.write(request);
    if (!socket.waitForBytesWritten(left())) return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(left())) return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

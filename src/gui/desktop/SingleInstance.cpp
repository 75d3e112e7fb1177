#include "desktop/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a later start sends: a mark, the activation token and the files.
constexpr quint32 kRequestMark = 0x5a4b5231;
// The running copy's answer once it has taken a request.
constexpr char kTaken = 'k';
// The length QDataStream gives a null byte array or string.
constexpr quint32 kNullLength = 0xffffffff;

bool usableFolder(const QString &path) {
    return !path.isEmpty() && SingleInstance::isPrivateFolder(path) &&
           ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

// The socket's address; false when the path is too long for one.
bool socketAddress(const QString &path, sockaddr_un &address) {
    const QByteArray native = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || native.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    return true;
}

const sockaddr *asSocketAddress(const sockaddr_un &address) { return reinterpret_cast<const sockaddr *>(&address); }

// A descriptor closed with its scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { reset(); }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// A request as it arrives, in QDataStream's form (version Qt 6.0: big-endian
// 32-bit lengths, names in UTF-16), so that copies of different versions
// understand each other. Read by hand rather than with QDataStream, which
// believes a list's count and makes room for that many names before one of
// them has come (a count of 0xFFFFFFF0 asked for 103 GB), and which cannot
// tell a request still on its way from a broken one. Here every count and
// length is held against the bytes the request may still bring, and nothing
// is kept that has not arrived.
class RequestReader {
public:
    enum class State { Unfinished, Complete, Bad };

    State add(const char *data, qsizetype size) {
        if (m_state != State::Unfinished) return m_state = State::Bad; // more than a whole request
        if (size > SingleInstance::kLargestRequest - m_bytes.size()) return m_state = State::Bad;
        m_bytes.append(data, size);
        for (;;) {
            switch (m_step) {
            case Step::Mark: {
                quint32 mark = 0;
                if (!number(mark)) return m_state;
                if (mark != kRequestMark) return m_state = State::Bad;
                m_step = Step::TokenLength;
                break;
            }
            case Step::TokenLength:
                if (!number(m_length)) return m_state;
                if (m_length == kNullLength) m_length = 0;
                if (m_length > room()) return m_state = State::Bad;
                m_step = Step::Token;
                break;
            case Step::Token:
                if (available() < m_length) return m_state;
                token = m_bytes.mid(m_at, m_length);
                m_at += m_length;
                m_step = Step::Count;
                break;
            case Step::Count:
                if (!number(m_namesLeft)) return m_state;
                // Each name takes its length's four bytes at least.
                if (m_namesLeft > room() / 4) return m_state = State::Bad;
                m_step = m_namesLeft > 0 ? Step::NameLength : Step::Done;
                break;
            case Step::NameLength:
                if (!number(m_length)) return m_state;
                if (m_length == kNullLength) {
                    files.append(QString());
                    m_step = --m_namesLeft > 0 ? Step::NameLength : Step::Done;
                    break;
                }
                if (m_length % 2 != 0 || m_length > room()) return m_state = State::Bad;
                m_step = Step::Name;
                break;
            case Step::Name: {
                if (available() < m_length) return m_state;
                QString name(m_length / 2, Qt::Uninitialized);
                qFromBigEndian<char16_t>(m_bytes.constData() + m_at, name.size(), name.data());
                files.append(name);
                m_at += m_length;
                m_step = --m_namesLeft > 0 ? Step::NameLength : Step::Done;
                break;
            }
            case Step::Done:
                // A request is all a later start sends.
                return m_state = available() == 0 ? State::Complete : State::Bad;
            }
        }
    }

    QByteArray token;
    QStringList files;

private:
    enum class Step { Mark, TokenLength, Token, Count, NameLength, Name, Done };

    // The next 32-bit number, once it has come whole.
    bool number(quint32 &value) {
        if (available() < 4) return false;
        value = qFromBigEndian<quint32>(m_bytes.constData() + m_at);
        m_at += 4;
        return true;
    }
    qsizetype available() const { return m_bytes.size() - m_at; }
    // What the request may still bring after what has been read.
    qsizetype room() const { return SingleInstance::kLargestRequest - m_at; }

    QByteArray m_bytes;
    qsizetype m_at = 0;
    Step m_step = Step::Mark;
    quint32 m_length = 0;
    quint32 m_namesLeft = 0;
    State m_state = State::Unfinished;
};

// One later start's connection to the running copy: its request is read as
// it comes, answered once whole, and dropped when it is bad.
class Connection : public QObject {
public:
    Connection(int fd, SingleInstance *owner) : QObject(owner), m_fd(fd), m_owner(owner) {
        auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] { readSome(notifier); });
    }
    ~Connection() override { if (m_fd >= 0) ::close(m_fd); }

private:
    void readSome(QSocketNotifier *notifier) {
        RequestReader::State state = RequestReader::State::Unfinished;
        char chunk[64 * 1024];
        while (state == RequestReader::State::Unfinished) {
            const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                state = m_reader.add(chunk, got);
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return; // the rest is still on its way
            break; // hung up before the request was whole
        }
        if (state == RequestReader::State::Complete) {
            // The later start may be gone already: its request stands all the same.
            [[maybe_unused]] const ssize_t sent = ::send(m_fd, &kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        notifier->setEnabled(false);
        ::close(m_fd);
        m_fd = -1;
        deleteLater();
        if (state != RequestReader::State::Complete || !m_owner) return;
        // Out of this object: what takes the request may run an event loop.
        const QStringList files = std::move(m_reader.files);
        const QByteArray token = std::move(m_reader.token);
        Q_EMIT m_owner->requested(files, token);
    }

    int m_fd;
    QPointer<SingleInstance> m_owner;
    RequestReader m_reader;
};

// Waits until the socket is ready for `events`; false when the time is up.
bool waitFor(int fd, short events, int timeoutMs) {
    for (;;) {
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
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
    if (m_listenFd >= 0) {
        delete m_listener;
        ::close(m_listenFd);
        // This copy still holds the lock: the socket file is its own.
        ::unlink(QFile::encodeName(socketPath()).constData());
    }
    // Closing the file ends the lock; the file itself may stay, it holds no claim.
    if (m_lockFd >= 0) ::close(m_lockFd);
}

QString SingleInstance::socketPath() const { return m_folder + QLatin1Char('/') + socketName(); }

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
    sockaddr_un address;
    if (!socketAddress(socketPath(), address)) return false;
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) return false;
    // This copy holds the lock, so a socket file found here is a dead copy's.
    ::unlink(address.sun_path);
    // The folder is the user's alone already; the socket is too.
    if (::bind(fd.get(), asSocketAddress(address), sizeof address) != 0 || ::chmod(address.sun_path, 0600) != 0 ||
        ::listen(fd.get(), SOMAXCONN) != 0)
        return false;
    m_listenFd = fd.release();
    m_listener = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &SingleInstance::acceptWaiting);
    return true;
}

void SingleInstance::acceptWaiting() {
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return; // none waiting
        }
        // Only this user reaches the private folder; should another user's
        // process come through anyway, it is not heard.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        new Connection(fd, this);
    }
}

bool SingleInstance::holderIsStopped() const {
    // The holder's number from its lock file, and its state from the
    // kernel: "T" stopped (kill -STOP, Ctrl+Z), "t" stopped by a debugger.
    QFile lock(m_folder + QLatin1Char('/') + lockName());
    if (!lock.open(QIODevice::ReadOnly)) return false;
    bool isNumber = false;
    const qint64 pid = lock.read(32).trimmed().toLongLong(&isNumber);
    if (!isNumber || pid <= 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.read(4096);
    // "pid (name) state ...": the name may hold anything, the last ")" ends it.
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0 || end + 2 >= line.size()) return false;
    const char state = line.at(end + 2);
    return state == 'T' || state == 't';
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList &files, const QByteArray &activationToken,
                                                  int timeoutMs) const {
    sockaddr_un address;
    if (m_folder.isEmpty() || !socketAddress(socketPath(), address)) return HandOver::Lost;
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kRequestMark << activationToken << files;
    // The running copy would hang up on it half way, so it is not sent.
    if (request.size() > kLargestRequest) return HandOver::TooLarge;
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return static_cast<int>(qMax<qint64>(0, timeoutMs - clock.elapsed())); };

    Descriptor socket;
    for (;;) {
        socket.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (socket.get() < 0) return HandOver::Lost;
        if (::connect(socket.get(), asSocketAddress(address), sizeof address) == 0) break;
        if (left() == 0 || holderIsStopped()) return HandOver::Lost;
        // The running copy holds the lock but is not listening yet: it is
        // still starting (or its queue of starts is full). Nothing signals
        // that moment across processes.
        QThread::msleep(static_cast<unsigned long>(std::min(50, left())));
    }
    // A request only partly written is cut short when this start ends: the
    // running copy never takes it.
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t n =
            ::send(socket.get(), request.constData() + sent, static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(socket.get(), POLLOUT, left())) return HandOver::Lost;
        } else {
            return HandOver::Lost;
        }
    }
    // Written whole, it stays in the socket whatever becomes of this start,
    // and the running copy takes it once it reads again.
    constexpr int kLookAgainMs = 100;
    for (;;) {
        if (waitFor(socket.get(), POLLIN, std::min(left(), kLookAgainMs))) {
            char answer = 0;
            const ssize_t got = ::recv(socket.get(), &answer, 1, 0);
            if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            // An end without the answer: the copy hung up without taking it.
            return got == 1 && answer == kTaken ? HandOver::Taken : HandOver::Lost;
        }
        if (left() == 0 || holderIsStopped()) return HandOver::Queued;
    }
}

#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

QString SingleInstance::lockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + QStringLiteral("/Zakrutnik.lock");
}

SingleInstance::SingleInstance(const QString &path) : m_lock(std::make_unique<QLockFile>(path)) {
    // A lock left by a crashed run is stale (its process is gone) and is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_first = true;
        return;
    }
    // Only a lock held by another live copy ends this start.
    m_first = m_lock->error() != QLockFile::LockFailedError;
}

#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

QString SingleInstance::lockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + QStringLiteral("/Zakrutnik.lock");
}

SingleInstance::SingleInstance() : m_lock(std::make_unique<QLockFile>(lockPath())) {
    // A lock left by a crashed run is stale (its process is gone) and is taken over.
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
}

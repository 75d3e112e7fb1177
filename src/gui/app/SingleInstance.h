#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy per user: the first start holds a lock file in the user's
// runtime folder; a second start finds it held by a live copy and ends.
// A lock that cannot be taken for any other reason (a read-only or missing
// folder) does not keep the program from starting.
class SingleInstance {
public:
    SingleInstance() : SingleInstance(lockPath()) {}
    explicit SingleInstance(const QString &path);
    bool isFirst() const { return m_first; }
    static QString lockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};

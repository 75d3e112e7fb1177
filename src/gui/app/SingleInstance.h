#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy per user: the first start holds a lock file in the user's
// runtime folder; a second start finds it held.
class SingleInstance {
public:
    SingleInstance();
    bool isFirst() const { return m_first; }
    static QString lockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};

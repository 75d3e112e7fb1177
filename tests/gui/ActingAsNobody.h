#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

// The user "nobody" on Debian.
inline constexpr uid_t kNobody = 65534;

// Root acts as "nobody" in this process for the scope: the effective IDs
// only (the saved ones stay root's, so the test can come back). Nothing
// happens when `wanted` is false or the test does not run as root.
class ActingAsNobody {
public:
    explicit ActingAsNobody(bool wanted = true) : m_active(wanted && ::geteuid() == 0) {
        if (!m_active) return;
        EXPECT_EQ(::setgroups(0, nullptr), 0);
        EXPECT_EQ(::setegid(kNobody), 0);
        EXPECT_EQ(::seteuid(kNobody), 0);
    }
    ~ActingAsNobody() {
        if (!m_active) return;
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
        const gid_t root = 0;
        EXPECT_EQ(::setgroups(1, &root), 0);
    }
    ActingAsNobody(const ActingAsNobody &) = delete;
    ActingAsNobody &operator=(const ActingAsNobody &) = delete;

private:
    bool m_active;
};

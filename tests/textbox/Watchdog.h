#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test run with a message when one step takes longer than its
// limit: a step that never returns (a loop that never ends) fails the test
// instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit) : m_limit(limit), m_thread([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    // A new step begins; `what` names it in the message.
    void step(const QString &what) {
        std::lock_guard lock(m_mutex);
        m_what = what.toStdString();
        m_started = std::chrono::steady_clock::now();
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            m_wake.wait_for(lock, std::chrono::milliseconds(50));
            if (!m_done && std::chrono::steady_clock::now() - m_started > m_limit) {
                std::fprintf(stderr, "No answer within %lld ms: %s\n", static_cast<long long>(m_limit.count()),
                             m_what.c_str());
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    const std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::string m_what = "start";
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::thread m_thread;
};

#pragma once

#include <functional>

class Platform;
class QProgressBar;

// A running command's hold on the status line, the mouse pointer and the
// progress bar. Whatever way the command ends, the scope puts back what it
// touched: the normal pointer, the status line of the plain state and an
// empty progress bar. A command that ends the way it meant to calls
// finish(), which keeps the status line and the bar as the command left
// them; restore() puts everything back at once (before a message is shown).
// The bar is emptied only when the command took it (bar()).
class CommandScope {
public:
    CommandScope(Platform &platform, QProgressBar &bar, std::function<void()> restoreStatus);
    ~CommandScope();
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

    // The busy pointer from now until idle() or the end of the scope.
    void busy();
    void idle();

    // The progress bar, taken for this command.
    QProgressBar &bar() {
        m_barTaken = true;
        return m_bar;
    }

    // The command is done: pointer normal, status line and bar as they are.
    void finish();
    // Puts back the status line and the bar and the normal pointer now.
    void restore();

private:
    Platform &m_platform;
    QProgressBar &m_bar;
    std::function<void()> m_restoreStatus;
    bool m_busy = false;
    bool m_done = false;
    bool m_barTaken = false;
};

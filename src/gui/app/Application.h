#pragma once

#include "app/AppContext.h"
#include "app/AppPaths.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class CodingOptions;
class DialogCommands;
class FileArrivals;
class FileOpening;
class MainWindow;
class Platform;
class Encoding;
class RecoveryCopy;

// The composition root: builds the main window, the settings store, the
// state objects and every subsystem, and wires them together. Nothing else
// knows all of them; the subsystems know only the window and the state.
class Application {
public:
    Application(Platform &platform, AppPaths paths);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    MainWindow &window() { return *m_form; }
    const AppContext &context() const { return *m_context; }

    // The main window's Load step: applies the stored options; then a
    // recovery copy left by a run that did not end normally is offered back.
    void load();
    // The program ends as the user asked: no recovery copy stays.
    void endNormally();
    // The program is being ended from outside (SIGTERM, SIGHUP): an unsaved
    // text is copied now.
    void keepUnsavedText();

    // Subsystems that tests reach for.
    DialogCommands &dialogs() { return *m_dialogs; }
    // Files from the command line, a later start or a drop.
    FileArrivals &arrivals() { return *m_arrivals; }
    // A later start asked for the window: it comes forward and takes the
    // files that start was given (possibly none).
    void takeLaterStart(const QStringList &files, const QByteArray &activationToken);
    // Open and Add of a file given by its path (dropped files, files named at start).
    FileOpening &fileOpening() { return *m_fileOpening; }

private:
    struct State;

    AppPaths m_paths;
    std::unique_ptr<State> m_state;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<AppContext> m_context;
    DialogCommands *m_dialogs = nullptr;
    FileArrivals *m_arrivals = nullptr;
    FileOpening *m_fileOpening = nullptr;
    Encoding *m_encoding = nullptr;
    RecoveryCopy *m_recovery = nullptr;
};

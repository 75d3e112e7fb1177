#pragma once

#include "app/AppContext.h"

#include <QObject>

// The main window's Load and Unload steps, and the welcome option.
//
// Load applies every stored option in a fixed order, mostly by running the
// same menu handlers the user would run. Startup sits beside the composition
// root: it is the one part of the shell that drives the subsystems' commands. A failure stops the steps that
// follow: a missing skin picture is reported and ends the program at once;
// any other failure (a stored value that is no number) is passed over
// silently and the window opens with the steps before it applied.
class Startup : public QObject {
    Q_OBJECT
public:
    explicit Startup(const AppContext &context);

    void Form_Load();
    // Advances the launch counter and closes the auxiliary windows.
    void Form_Unload();
    // "Zobrazovať &privítanie po spustení"
    void mnuHlaska_Click();

    // The auxiliary windows that Unload closes, in this order, by object name.
    static const QStringList &auxiliaryWindows();

private:
    enum class Failure { None, FileNotFound, Other };

    Failure skin();
    Failure backgroundPicture();
    Failure progressBarLook();
    Failure progressBarVisibility();
    Failure lastFileLine();
    Failure mode();
    Failure method();
    Failure typingIntoCodedText();
    Failure checkMarks();
    Failure startWithSystem();
    Failure font();
    void caption();
    void menuStates();
    void workingVariables();
    Failure welcome();
    Failure tips();

    AppContext m_ctx;
};

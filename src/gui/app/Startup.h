#pragma once

#include "app/AppContext.h"
#include "settings/SettingKeys.h"

#include <QObject>

class QAction;

// The main window's Load and Unload steps, and the welcome option.
//
// Load applies every stored option in a fixed order, mostly by running the
// same menu handlers the user would run. Startup sits beside the composition
// root: it is the one part of the shell that drives the subsystems' commands.
// A stored value that cannot be read (no number, or a number the option does
// not know) counts as absent: its default is applied, the later steps go on,
// and the stored text stays until the user changes that option. A missing
// skin picture is reported and ends the program at once; a skin picture that
// is no picture stops the steps after it, silently.
class Startup : public QObject {
    Q_OBJECT
public:
    explicit Startup(const AppContext &context);

    void applyStoredOptions();
    // Advances the launch counter and closes the auxiliary windows.
    void saveOnClose();
    // "Zobrazovať &privítanie po spustení"
    void mnuHlaska_Click();

    // The auxiliary windows that Unload closes, in this order, by object name.
    static const QStringList &auxiliaryWindows();

    // A stored option: its value, or its default when the stored text is no
    // number or a number the option does not know (`unreadable`).
    struct Stored {
        int value;
        bool unreadable;
    };
    static Stored read(const SettingsStore &settings, const SettingKey &key, int lowest, int highest);
    // The skin that Load applies.
    static Stored storedSkin(const SettingsStore &settings);

private:
    enum class Failure { None, FileNotFound, Other };
    Stored read(const SettingKey &key, int lowest, int highest) const {
        return read(m_ctx.settings, key, lowest, highest);
    }
    // Runs an option's command; for an unreadable value the command's write
    // of its key is dropped, so the stored text stays as it is.
    void runCommand(QAction *item, const SettingKey &key, const Stored &stored);

    void skin();
    Failure backgroundPicture();
    void progressBarLook();
    void progressBarVisibility();
    void lastFileLine();
    void mode();
    void method();
    void typingIntoCodedText();
    void checkMarks();
    void startWithSystem();
    void font();
    void caption();
    void menuStates();
    void workingVariables();
    void welcome();
    void tips();

    AppContext m_ctx;
};

#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QPointer>

#include <string>

class About;
class AsciiTableWindow;
class KeyCodeWindow;
class LicenceWindow;
class TipsWindow;

// The commands that open the auxiliary windows, and help. Each window is
// modeless and kept in a QPointer: a window already open is only brought
// forward.
class DialogCommands : public QObject {
    Q_OBJECT
public:
    explicit DialogCommands(const AppContext &context);

    // "&ASCII tabuľka" (F5).
    void mnuAS_Click();
    // "ASCII &kódy" (F6).
    void mnuKody_Click();
    // "&Viete, že...": the tips window.
    void mnuTipy_Click();
    // "O &programe".
    void mnuAbout_Click();
    // "&Licencia".
    void mnuLicencia_Click();
    // "Nápoved&a" (F1): "Nápoveda.chm" from the working directory when one
    // is there, else the help page in the program's folder; neither: nothing.
    void mnuHelp_Click();

    // The ASCII table's body, built the first time the table opens and kept
    // for the run; empty until then.
    const std::string &asciiTable() const { return m_asciiTable; }

    // The open windows, if any.
    AsciiTableWindow *ascii() const;
    KeyCodeWindow *kody() const;
    About *about() const;
    LicenceWindow *licencia() const;

private:
    AppContext m_ctx;
    std::string m_asciiTable;
    QPointer<AsciiTableWindow> m_ascii;
    QPointer<KeyCodeWindow> m_kody;
    QPointer<TipsWindow> m_tipy;
    QPointer<About> m_about;
    QPointer<LicenceWindow> m_licencia;
};

#pragma once

#include "app/AppContext.h"

#include <QObject>
#include <QPointer>

#include <string>

class About;
class ASCII;
class Kody;
class Licencia;
class Tipy;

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
    const std::string &tabulka() const { return m_tabulka; }

    // The open windows, if any.
    ASCII *ascii() const;
    Kody *kody() const;
    About *about() const;
    Licencia *licencia() const;

private:
    AppContext m_ctx;
    std::string m_tabulka;
    QPointer<ASCII> m_ascii;
    QPointer<Kody> m_kody;
    QPointer<Tipy> m_tipy;
    QPointer<About> m_about;
    QPointer<Licencia> m_licencia;
};

#pragma once

#include "app/AppPaths.h"
#include "app/Menus.h"
#include "app/SettingsStore.h"
#include "app/Twips.h"

#include <QHash>
#include <QMainWindow>
#include <QTime>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class BackgroundWidget;
class ClickableLabel;
class Platform;
class QProgressBar;
class TextBox;
class CodingOptions;

// The main window. It exists for the whole run and owns the program's state:
// the variables below, and the enabled, checked and caption states of its
// menu items, which other commands read as state too. Each subsystem's
// commands live in that subsystem's folder and attach themselves here.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    Form1(Platform &platform, AppPaths paths, QWidget *parent = nullptr);
    ~Form1() override;

    // --- Controls ---------------------------------------------------------
    ClickableLabel *Label1; // status line: the code in force
    ClickableLabel *Label2; // the last file
    ClickableLabel *Label3; // characters
    ClickableLabel *Label4; // selected characters
    ClickableLabel *Label5; // lines
    TextBox *txtNote;
    QProgressBar *ProgressBar1;
    BackgroundWidget *background;
    Menus menus;

    // --- State ------------------------------------------------------------
    std::string tex;     // the text as the last text-change step recorded it
    std::string hladat;  // search text of the find window
    std::string tabulka; // text of the ASCII table
    QString subor;       // the file that Save writes without asking
    QString cesta1 = QStringLiteral("0"), cesta2 = QStringLiteral("0"), cesta3 = QStringLiteral("0");
    QTime cas;
    int modd = 0;       // coding mode, 1 or 2 (0 until a mode is chosen)
    QString kodovanie;  // "A" ASCII shift code, "X" Xor code
    int nekodovat = 0;
    int nedekodovat = 0;
    QString skin;       // "/Skin1.skn" .. "/Skin9.skn", after the program's folder
    QString chyba_skin; // "Skin1.skn" .. "Skin9.skn"
    std::uint32_t farba_textu = 0, farba_textboxu = 0, farba_textu_textboxu = 0, farba_tlacitka = 0,
                  farba_obrazku = 0, farba_zvyraznenia = 0, farba_nadpisu = 0, farba_linku1 = 0, farba_linku2 = 0,
                  farba_line1 = 0, farba_line2 = 0;

    // The coder's own state.
    QString cislo_kodu = QStringLiteral("0"); // the code exactly as the user typed it
    int auto_kodovanie = 0;
    int zakodovane = 0;
    bool uzamknute = false;

    // --- Services ---------------------------------------------------------
    Platform &platform() const { return m_platform; }
    SettingsStore &settings() { return m_settings; }
    const AppPaths &paths() const { return m_paths; }
    CodingOptions &codingOptions() const { return *m_codingOptions; }

    // Settings of this program (application "Zakrutnik").
    QString setting(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    QString setting(const QString &section, const QString &key, int defaultValue) const;
    void saveSetting(const QString &section, const QString &key, const QString &value);

    // --- Commands -----------------------------------------------------------
    // Attaches the Click handler of a menu item. A click runs it; Qt's own
    // toggling of a check mark is undone first, as every handler sets its
    // check mark itself.
    void onClick(QAction *item, std::function<void()> handler);
    // Runs an item's Click handler directly, whatever its enabled state, as
    // the program does when it applies a stored choice.
    void click(QAction *item);

    // Runs once before the window first shows: applies the stored options.
    void load();
    void setLoadHandler(std::function<void()> handler) { m_load = std::move(handler); }
    // Runs when the window is closed through its close box (not on exitNow()).
    void setUnloadHandler(std::function<void()> handler) { m_unload = std::move(handler); }

    // Sets the status line to "Program pracuje...".
    void cap();
    // The whole content of a file, byte for byte; nothing when it cannot be read.
    static std::optional<std::string> FileText(const QString &filename);
    // Ends the program at once, without the unload steps.
    [[noreturn]] void exitNow();

    // The status line's text; it sizes itself to its text.
    void setStatus(const QString &text);

    // --- Geometry in twips --------------------------------------------------
    const Twips &twips() const { return m_twips; }
    int topOf(QWidget *control) const;
    void setTopOf(QWidget *control, int twipsTop);
    int windowHeight() const { return m_heightTwips; }
    void setWindowHeight(int twipsHeight);
    static constexpr int kDesignWidth = 7095;
    static constexpr int kDesignHeight = 5310;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildControls();
    void placeControl(QWidget *control, const QRect &twipsRect);

    Platform &m_platform;
    AppPaths m_paths;
    SettingsStore m_settings;
    Twips m_twips;
    QHash<QWidget *, QRect> m_twipsGeometry;
    int m_heightTwips = kDesignHeight;
    QHash<QAction *, std::function<void()>> m_clickHandlers;
    std::function<void()> m_load;
    std::function<void()> m_unload;
    CodingOptions *m_codingOptions = nullptr;
};

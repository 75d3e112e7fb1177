#pragma once

#include "window/Menus.h"
#include "window/Twips.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>

#include <functional>

class BackgroundWidget;
class ClickableLabel;
class QProgressBar;
class TextBox;

// The main window: its controls, its menus and their click handlers, and
// its geometry in twips. It knows no subsystem and keeps no program state;
// the composition root (Application) builds the state objects and the
// subsystems, which attach their commands here.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // --- Controls ---------------------------------------------------------
    ClickableLabel *statusLine; // status line: the code in force
    ClickableLabel *lastFileLine; // the last file
    ClickableLabel *charCounter; // characters
    ClickableLabel *selectionCounter; // selected characters
    ClickableLabel *lineCounter; // lines
    TextBox *textBox;
    QProgressBar *progressBar;
    BackgroundWidget *background;
    Menus menus;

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
    // Asked first when the close box is pressed: false keeps the window open.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

    // Sets the status line to "Program pracuje...".
    void cap();

    // The status line's text; it sizes itself to its text and is cut short
    // before the counter beside it. status() is the whole text.
    void setStatus(const QString &text);
    const QString &status() const { return m_status; }

    // --- Geometry in twips --------------------------------------------------
    const Twips &twips() const { return m_twips; }
    int topOf(QWidget *control) const;
    void setTopOf(QWidget *control, int twipsTop);
    int windowHeight() const { return m_heightTwips; }
    void setWindowHeight(int twipsHeight);
    static constexpr int kDesignWidth = 7095;
    static constexpr int kDesignHeight = 5310;
    // The window's area as designed, in pixels: no window of the program is larger.
    QSize designSize() const { return designSizeAt(m_twips); }
    // The same before the window exists, on the screen a new window opens on.
    static QSize designSizeOnPrimaryScreen();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    static QSize designSizeAt(const Twips &twips) {
        return twips.toPixels(QRect(0, 0, kDesignWidth, kDesignHeight)).size();
    }
    void buildControls();
    void placeControl(QWidget *control, const QRect &twipsRect);

    Twips m_twips;
    QHash<QWidget *, QRect> m_twipsGeometry;
    QList<QKeySequence> m_windowShortcuts; // the menu commands' keys
    int m_heightTwips = kDesignHeight;
    QString m_status;
    QHash<QAction *, std::function<void()>> m_clickHandlers;
    std::function<void()> m_load;
    std::function<void()> m_unload;
    std::function<bool()> m_closeGuard;
};

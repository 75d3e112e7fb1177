#include "app/Startup.h"

#include "window/BackgroundWidget.h"
#include "window/ClickableLabel.h"
#include "window/MainWindow.h"
#include "app/Session.h"
#include "settings/SettingsStore.h"
#include "textbox/TextBox.h"
#include "app/Welcome.h"
#include "appearance/LayoutOptions.h"
#include "appearance/ProgressBarLook.h"
#include "appearance/SkinPicture.h"
#include "appearance/SkinState.h"
#include "appearance/SkinTable.h"
#include "appearance/TextBoxFont.h"
#include "app/AppPaths.h"
#include "coding/CodingState.h"
#include "core/numbers.h"
#include "files/FileHistory.h"
#include "platform/Platform.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>

#include <optional>

Startup::Startup(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    MainWindow &form = m_ctx.form;
    form.onClick(form.menus.mnuHlaska, [this] { mnuHlaska_Click(); });
    form.setLoadHandler([this] { applyStoredOptions(); });
    form.setUnloadHandler([this] { saveOnClose(); });
}

const QStringList &Startup::auxiliaryWindows() {
    static const QStringList names = {QStringLiteral("About"), QStringLiteral("info"),  QStringLiteral("Kódy"),
                                      QStringLiteral("ASCII"), QStringLiteral("Nájsť"), QStringLiteral("Tipy"),
                                      QStringLiteral("Licencia")};
    return names;
}

void Startup::applyStoredOptions() {
    // The options written back on the way reach the files together, when
    // start-up ends.
    const SettingsStore::HeldWrites oneWrite(m_ctx.settings);
    skin();
    // A missing skin picture ends the program; one that is no picture stops
    // the steps after it.
    if (const Failure failure = backgroundPicture(); failure != Failure::None) {
        if (failure == Failure::FileNotFound) {
            m_ctx.platform.messageBox(QStringLiteral("Vyskytla sa chyba pri spúšťaní! Chýba súbor: ") +
                                          m_ctx.skin.pictureFileName(),
                                      MessageIcon::Warning, QStringLiteral("Nie je prítomný súbor"));
            m_ctx.platform.exitNow(0);
        }
        return;
    }
    progressBarLook();
    progressBarVisibility();
    lastFileLine();
    mode();
    method();
    typingIntoCodedText();
    checkMarks();
    startWithSystem();
    font();
    caption();
    menuStates();
    workingVariables();
    welcome();
    tips();
}

Startup::Stored Startup::read(const SettingsStore &settings, const SettingKey &key, int lowest, int highest) {
    const auto n = settings.int16(key);
    if (n && *n >= lowest && *n <= highest) return {*n, false};
    return {SettingsStore::toInt16(QString::fromLatin1(key.defaultValue)).value_or(0), true};
}

void Startup::runCommand(QAction *item, const SettingKey &key, const Stored &stored) {
    // The default stands in for an unreadable value without replacing it.
    std::optional<SettingsStore::Hold> hold;
    if (stored.unreadable) hold.emplace(m_ctx.settings, key);
    m_ctx.form.click(item);
}

// 1. The stored skin, through its menu command; a number that names no skin
// gives skin 1.
Startup::Stored Startup::storedSkin(const SettingsStore &settings) {
    return read(settings, setting::Akt_skin, skin_table::kFirst, skin_table::kLast);
}

void Startup::skin() {
    const Stored n = storedSkin(m_ctx.settings);
    runCommand(m_ctx.form.menus.mnuSk[n.value], setting::Akt_skin, n);
}

// 2. The skin's picture as the window's background. The skin command has
// decoded the picture already when it could.
Startup::Failure Startup::backgroundPicture() {
    SkinState &skin = m_ctx.skin;
    if (skin.skin().isEmpty()) return Failure::None;
    if (!skin.picture().isNull()) return Failure::None;
    const SkinPicture loaded = skin.loadPicture(m_ctx.paths.programDir + skin.skin(), m_ctx.form.designSize());
    switch (loaded.outcome) {
    case SkinPicture::Outcome::NotFound: return Failure::FileNotFound;
    case SkinPicture::Outcome::Unreadable: return Failure::Other;
    case SkinPicture::Outcome::Loaded: break;
    }
    m_ctx.form.background->setPicture(loaded.picture);
    return Failure::None;
}

// 3. Segmented or smooth progress bar.
void Startup::progressBarLook() {
    const bool segmented = read(setting::Klasicky_indikator, 0, 1).value == 1;
    m_ctx.form.menus.mnuStandardP->setChecked(segmented);
    progress_bar_look::setSegmented(*m_ctx.form.progressBar, segmented);
}

// 4. The progress bar shown or hidden, with the moves of its menu command.
void Startup::progressBarVisibility() {
    if (read(setting::Skryt_indikator, 0, 1).value == 1) {
        LayoutOptions::hideProgressBar(m_ctx.form);
        return;
    }
    m_ctx.form.progressBar->setVisible(true);
    m_ctx.form.menus.mnuProgress->setText(QStringLiteral("&Skryť indikátor priebehu"));
    m_ctx.form.menus.mnuStandardP->setEnabled(true);
}

// 5. The last-file line shown or hidden.
void Startup::lastFileLine() {
    if (read(setting::Skryt_info, 0, 1).value == 1) {
        LayoutOptions::hideLastFileLine(m_ctx.form);
        return;
    }
    m_ctx.form.lastFileLine->setVisible(true);
    m_ctx.form.menus.mnuInf->setText(QStringLiteral("Skryť info o &poslednom súbore"));
}

// 6. Mode 1 or 2, through the mode commands (each writes "Mod" back).
void Startup::mode() {
    const Stored n = read(setting::Mod, 0, 1);
    runCommand(n.value == 1 ? m_ctx.form.menus.mnuMod2 : m_ctx.form.menus.mnuMod1, setting::Mod, n);
}

// 7. The ASCII or Xor method (each writes "Asci" back).
void Startup::method() {
    const Stored n = read(setting::Asci, 0, 1);
    runCommand(n.value == 1 ? m_ctx.form.menus.mnuXor : m_ctx.form.menus.mnuASCII, setting::Asci, n);
}

// 8. Typing into coded text: the item is set to the opposite and its command
// toggles it back, writing "Text"; a stored 1 leaves it checked.
void Startup::typingIntoCodedText() {
    const Stored n = read(setting::Text, 0, 1);
    m_ctx.coding.setTypingAllowed(n.value == 0);
    runCommand(m_ctx.form.menus.mnuText, setting::Text, n);
}

// 9-11. The coding options kept as check marks.
void Startup::checkMarks() {
    struct Mark {
        const SettingKey &key;
        void (CodingState::*set)(bool);
        int onValue; // "Enter" stores the inverse of its check mark
    };
    for (const Mark &mark : {Mark{setting::Nedek, &CodingState::setAutoNedekodovat, 1},
                             Mark{setting::Enter, &CodingState::setEnterPlain, 0},
                             Mark{setting::Eof, &CodingState::setEofProtection, 1}})
        (m_ctx.coding.*mark.set)(read(mark.key, 0, 1).value == mark.onValue);
}

// 12. Only the check mark: nothing is registered or removed here.
void Startup::startWithSystem() {
    m_ctx.form.menus.mnuSpust->setChecked(read(setting::Kor, 0, 1).value == 1);
}

// 13-16. The text box's font. The size is applied as a whole number and only
// when it is not 8, so a stored 8.25 leaves the design size; a size no font
// dialog offers leaves it too.
void Startup::font() {
    TextBox &box = *m_ctx.form.textBox;
    const QString name = m_ctx.settings.text(setting::FontName);
    if (!name.isEmpty()) box.setFont(TextBoxFont::withFace(box.font(), name));

    const int size = read(setting::FontSize, 1, 72).value;
    if (size != 8) {
        QFont f = box.font();
        f.setPointSize(size);
        box.setFont(f);
    }

    // Empty or no truth value: the design's flag stays.
    for (const auto &[key, setter] : {std::pair{&setting::FontBold, &QFont::setBold},
                                      std::pair{&setting::FontItalic, &QFont::setItalic}}) {
        const auto on = m_ctx.settings.truth(*key);
        if (!on) continue;
        QFont f = box.font();
        (f.*setter)(*on);
        box.setFont(f);
    }
}

// 17. "Zakrutnik 1.65": major, a point, then minor and revision together.
void Startup::caption() {
    m_ctx.form.setWindowTitle(m_ctx.form.windowTitle() + QLatin1Char(' ') + QString::number(ZK_VERSION_MAJOR) +
                          QLatin1Char('.') + QString::number(ZK_VERSION_MINOR) + QString::number(ZK_VERSION_REVISION));
}

// 18. The end of applying options: from now on the skin commands report a
// missing picture themselves.
void Startup::menuStates() {
    const Menus &m = m_ctx.form.menus;
    m.mnuSave->setEnabled(true);
    m_ctx.session.setStartupDone();
    m.mnuAuto->setChecked(false);
    m.enable(CommandGroup::OffAfterStartup, false);
}

// 19.
void Startup::workingVariables() {
    m_ctx.session.setStartTime(QTime::currentTime());
    m_ctx.files.forgetPaths();
    m_ctx.coding.setCode(QStringLiteral("0"));
    m_ctx.coding.setEncoded(false);
}

// 20. The welcome text; putting it into the box runs the text-change step.
// Any number but 1 turns it off.
void Startup::welcome() {
    if (m_ctx.settings.int16OrDefault(setting::Hlaska) == 1) {
        m_ctx.form.textBox->setText(welcomeText());
        m_ctx.form.menus.mnuHlaska->setChecked(true);
    } else {
        m_ctx.form.menus.mnuHlaska->setChecked(false);
    }
}

// 21. The tips window, through its menu command; it stays open beside the main window.
void Startup::tips() {
    if (m_ctx.settings.int16OrDefault(setting::Tipy) != 0) m_ctx.form.click(m_ctx.form.menus.mnuTipy);
}

void Startup::saveOnClose() {
    // The launch counter, in its own application's store. A stored value
    // that is no number, or one at the top of the 32-bit range, stays as it is.
    SettingsStore &store = m_ctx.settings;
    if (const auto count = store.number(setting::NumTimes))
        if (const auto next = zk::roundToInt32(*count + 1)) store.save(setting::NumTimes, QString::number(*next));

    // The auxiliary windows, in their order; the main window closes after them.
    for (const QString &name : auxiliaryWindows())
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == name && window != &m_ctx.form) window->close();
}

void Startup::mnuHlaska_Click() {
    QAction *item = m_ctx.form.menus.mnuHlaska;
    const bool on = !item->isChecked();
    item->setChecked(on);
    m_ctx.settings.saveFlag(setting::Hlaska, on);
}

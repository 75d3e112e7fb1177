#include "app/Startup.h"

#include "app/BackgroundWidget.h"
#include "app/ClickableLabel.h"
#include "app/Form1.h"
#include "app/Session.h"
#include "app/SettingsStore.h"
#include "app/TextBox.h"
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

Startup::Startup(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    Form1 &form = m_ctx.form;
    form.onClick(form.menus.mnuHlaska, [this] { mnuHlaska_Click(); });
    form.setLoadHandler([this] { Form_Load(); });
    form.setUnloadHandler([this] { Form_Unload(); });
}

const QStringList &Startup::auxiliaryWindows() {
    static const QStringList names = {QStringLiteral("About"), QStringLiteral("info"),  QStringLiteral("Kódy"),
                                      QStringLiteral("ASCII"), QStringLiteral("Nájsť"), QStringLiteral("Tipy"),
                                      QStringLiteral("Licencia")};
    return names;
}

void Startup::Form_Load() {
    const auto run = [this](Failure failure) { return failure == Failure::None; };
    Failure failure = Failure::None;
    {
        // The options written back on the way reach the files together, at the end.
        const SettingsStore::HeldWrites oneWrite(m_ctx.settings);
        // Each step runs only while every step before it succeeded.
        const bool done = run(failure = skin()) && run(failure = backgroundPicture()) &&
                          run(failure = progressBarLook()) && run(failure = progressBarVisibility()) &&
                          run(failure = lastFileLine()) && run(failure = mode()) && run(failure = method()) &&
                          run(failure = typingIntoCodedText()) && run(failure = checkMarks()) &&
                          run(failure = startWithSystem()) && run(failure = font());
        if (done) {
            caption();
            menuStates();
            workingVariables();
            if (run(failure = welcome())) failure = tips();
        }
    }
    if (failure == Failure::FileNotFound) {
        m_ctx.platform.messageBox(QStringLiteral("Vyskytla sa chyba pri spúšťaní! Chýba súbor: ") +
                                      m_ctx.skin.chyba_skin(),
                                  MessageIcon::Warning, QStringLiteral("Nie je prítomný súbor"));
        m_ctx.platform.exitNow(0);
    }
}

// 1. The stored skin, through its menu command.
Startup::Failure Startup::skin() {
    const auto n = m_ctx.settings.int16(setting::Akt_skin);
    if (!n) return Failure::Other;
    if (skin_table::isSkin(*n)) m_ctx.form.click(m_ctx.form.menus.mnuSk[*n]);
    return Failure::None;
}

// 2. The skin's picture as the window's background. A stored skin number
// that names no skin leaves `skin` empty: the window keeps its plain colour.
// The skin command has decoded the picture already when it could.
Startup::Failure Startup::backgroundPicture() {
    const SkinState &skin = m_ctx.skin;
    if (skin.skin().isEmpty()) return Failure::None;
    if (!skin.picture().isNull()) return Failure::None;
    const SkinPicture loaded = SkinPicture::load(m_ctx.paths.programDir + skin.skin(), m_ctx.form.designSize());
    switch (loaded.outcome) {
    case SkinPicture::Outcome::NotFound: return Failure::FileNotFound;
    case SkinPicture::Outcome::Unreadable: return Failure::Other;
    case SkinPicture::Outcome::Loaded: break;
    }
    m_ctx.form.background->setPicture(loaded.picture);
    return Failure::None;
}

// 3. Segmented or smooth progress bar.
Startup::Failure Startup::progressBarLook() {
    const auto n = m_ctx.settings.int16(setting::Klasicky_indikator);
    if (!n) return Failure::Other;
    if (*n == 0 || *n == 1) {
        m_ctx.form.menus.mnuStandardP->setChecked(*n == 1);
        progress_bar_look::setSegmented(*m_ctx.form.ProgressBar1, *n == 1);
    }
    return Failure::None;
}

// 4. The progress bar shown or hidden, with the moves of its menu command.
Startup::Failure Startup::progressBarVisibility() {
    const auto n = m_ctx.settings.int16(setting::Skryt_indikator);
    if (!n) return Failure::Other;
    if (*n == 0) {
        m_ctx.form.ProgressBar1->setVisible(true);
        m_ctx.form.menus.mnuProgress->setText(QStringLiteral("&Skryť indikátor priebehu"));
        m_ctx.form.menus.mnuStandardP->setEnabled(true);
    } else if (*n == 1) {
        LayoutOptions::hideProgressBar(m_ctx.form);
    }
    return Failure::None;
}

// 5. The last-file line shown or hidden.
Startup::Failure Startup::lastFileLine() {
    const auto n = m_ctx.settings.int16(setting::Skryt_info);
    if (!n) return Failure::Other;
    if (*n == 1) {
        LayoutOptions::hideLastFileLine(m_ctx.form);
    } else if (*n == 0) {
        m_ctx.form.Label2->setVisible(true);
        m_ctx.form.menus.mnuInf->setText(QStringLiteral("Skryť info o &poslednom súbore"));
    }
    return Failure::None;
}

// 6. Mode 1 or 2, through the mode commands (each writes "Mod" back).
Startup::Failure Startup::mode() {
    const auto n = m_ctx.settings.int16(setting::Mod);
    if (!n) return Failure::Other;
    if (*n == 0) m_ctx.form.click(m_ctx.form.menus.mnuMod1);
    else if (*n == 1) m_ctx.form.click(m_ctx.form.menus.mnuMod2);
    return Failure::None;
}

// 7. The ASCII or Xor method (each writes "Asci" back).
Startup::Failure Startup::method() {
    const auto n = m_ctx.settings.int16(setting::Asci);
    if (!n) return Failure::Other;
    if (*n == 0) m_ctx.form.click(m_ctx.form.menus.mnuASCII);
    else if (*n == 1) m_ctx.form.click(m_ctx.form.menus.mnuXor);
    return Failure::None;
}

// 8. Typing into coded text: the item is set to the opposite and its command
// toggles it back, writing "Text"; a stored 1 leaves it checked.
Startup::Failure Startup::typingIntoCodedText() {
    const auto n = m_ctx.settings.int16(setting::Text);
    if (!n) return Failure::Other;
    if (*n == 0 || *n == 1) {
        m_ctx.coding.setTypingAllowed(*n == 0);
        m_ctx.form.click(m_ctx.form.menus.mnuText);
    }
    return Failure::None;
}

// 9-11. The coding options kept as check marks.
Startup::Failure Startup::checkMarks() {
    struct Mark {
        const SettingKey &key;
        void (CodingState::*set)(bool);
        int onValue; // "Enter" stores the inverse of its check mark
    };
    for (const Mark &mark : {Mark{setting::Nedek, &CodingState::setAutoNedekodovat, 1},
                             Mark{setting::Enter, &CodingState::setEnterPlain, 0},
                             Mark{setting::Eof, &CodingState::setEofProtection, 1}}) {
        const auto n = m_ctx.settings.int16(mark.key);
        if (!n) return Failure::Other;
        if (*n == 0 || *n == 1) (m_ctx.coding.*mark.set)(*n == mark.onValue);
    }
    return Failure::None;
}

// 12. Only the check mark: nothing is registered or removed here.
Startup::Failure Startup::startWithSystem() {
    m_ctx.form.menus.mnuSpust->setChecked(false);
    const auto n = m_ctx.settings.int16(setting::Kor);
    if (!n) return Failure::Other;
    if (*n == 1) m_ctx.form.menus.mnuSpust->setChecked(true);
    return Failure::None;
}

// 13-16. The text box's font. The size is applied as a whole number and only
// when it is not 8, so a stored 8.25 leaves the design size.
Startup::Failure Startup::font() {
    TextBox &box = *m_ctx.form.txtNote;
    const QString name = m_ctx.settings.text(setting::FontName);
    if (!name.isEmpty()) box.setFont(TextBoxFont::withFace(box.font(), name));

    const auto size = m_ctx.settings.int16(setting::FontSize);
    if (!size || *size <= 0) return Failure::Other; // no size a font can take
    if (*size != 8) {
        QFont f = box.font();
        f.setPointSize(*size);
        box.setFont(f);
    }

    for (const auto &[key, setter] : {std::pair{&setting::FontBold, &QFont::setBold},
                                      std::pair{&setting::FontItalic, &QFont::setItalic}}) {
        const QString stored = m_ctx.settings.text(*key);
        if (stored.isEmpty()) continue;
        const auto on = SettingsStore::toBool(stored);
        if (!on) return Failure::Other;
        QFont f = box.font();
        (f.*setter)(*on);
        box.setFont(f);
    }
    return Failure::None;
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
    m_ctx.session.setCas(QTime::currentTime());
    m_ctx.files.forgetPaths();
    m_ctx.coding.setCode(QStringLiteral("0"));
    m_ctx.coding.setEncoded(false);
}

// 20. The welcome text; putting it into the box runs the text-change step.
Startup::Failure Startup::welcome() {
    const auto n = m_ctx.settings.int16(setting::Hlaska);
    if (!n) return Failure::Other;
    if (*n == 1) {
        m_ctx.form.txtNote->setText(welcomeText());
        m_ctx.form.menus.mnuHlaska->setChecked(true);
    } else {
        m_ctx.form.menus.mnuHlaska->setChecked(false);
    }
    return Failure::None;
}

// 21. The tips window, through its menu command; it stays open beside the main window.
Startup::Failure Startup::tips() {
    const auto n = m_ctx.settings.int16(setting::Tipy);
    if (!n) return Failure::Other;
    if (*n != 0) m_ctx.form.click(m_ctx.form.menus.mnuTipy);
    return Failure::None;
}

void Startup::Form_Unload() {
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

#include "app/Startup.h"

#include "app/BackgroundWidget.h"
#include "app/ClickableLabel.h"
#include "app/Form1.h"
#include "app/TextBox.h"
#include "appearance/LayoutOptions.h"
#include "appearance/ProgressBarLook.h"
#include "appearance/SkinPicture.h"
#include "appearance/SkinTable.h"
#include "appearance/TextBoxFont.h"
#include "coding/CodingOptions.h"
#include "core/numbers.h"
#include "platform/Platform.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>

namespace {
const QString kSection = QStringLiteral("Nastavenia");
const QString kCounterApp = QStringLiteral("CounterApp");

// A key read as a 16-bit whole number (rounded halves to even); nothing when
// the stored text is no such number.
std::optional<int> whole(const Form1 &form, const QString &section, const QString &key, int defaultValue) {
    const auto n = SettingsStore::toInt16(form.setting(section, key, defaultValue));
    if (!n) return std::nullopt;
    return *n;
}
} // namespace

Startup::Startup(Form1 &form) : QObject(&form), m_form(form) {
    form.onClick(form.menus.mnuHlaska, [this] { mnuHlaska_Click(); });
    form.setLoadHandler([this] { Form_Load(); });
    form.setUnloadHandler([this] { Form_Unload(); });
}

void installStartup(Form1 &form) { new Startup(form); }

const QStringList &Startup::auxiliaryWindows() {
    static const QStringList names = {QStringLiteral("About"), QStringLiteral("info"),  QStringLiteral("Kódy"),
                                      QStringLiteral("ASCII"), QStringLiteral("Nájsť"), QStringLiteral("Tipy"),
                                      QStringLiteral("Licencia")};
    return names;
}

void Startup::Form_Load() {
    const auto run = [this](Failure failure) { return failure == Failure::None; };
    Failure failure = Failure::None;
    // Each step runs only while every step before it succeeded.
    const bool done = run(failure = skin()) && run(failure = backgroundPicture()) && run(failure = progressBarLook()) &&
                      run(failure = progressBarVisibility()) && run(failure = lastFileLine()) &&
                      run(failure = mode()) && run(failure = method()) && run(failure = typingIntoCodedText()) &&
                      run(failure = checkMarks()) && run(failure = startWithSystem()) && run(failure = font());
    if (done) {
        caption();
        menuStates();
        workingVariables();
        if (run(failure = welcomeText())) failure = tips();
    }
    if (failure == Failure::FileNotFound) {
        m_form.platform().messageBox(QStringLiteral("Vyskytla sa chyba pri spúšťaní! Chýba súbor: ") + m_form.chyba_skin,
                                     MessageIcon::Warning, QStringLiteral("Nie je prítomný súbor"));
        m_form.exitNow();
    }
}

// 1. The stored skin, through its menu command.
Startup::Failure Startup::skin() {
    const auto n = whole(m_form, QStringLiteral("Skin"), QStringLiteral("Akt_skin"), 1);
    if (!n) return Failure::Other;
    if (skin_table::isSkin(*n)) m_form.click(m_form.menus.mnuSk[*n]);
    return Failure::None;
}

// 2. The skin's picture as the window's background. A stored skin number
// that names no skin leaves `skin` empty: the window keeps its plain colour.
Startup::Failure Startup::backgroundPicture() {
    if (m_form.skin.isEmpty()) return Failure::None;
    const SkinPicture loaded = SkinPicture::load(m_form.paths().programDir + m_form.skin);
    switch (loaded.outcome) {
    case SkinPicture::Outcome::NotFound: return Failure::FileNotFound;
    case SkinPicture::Outcome::Unreadable: return Failure::Other;
    case SkinPicture::Outcome::Loaded: break;
    }
    m_form.background->setPicture(loaded.picture);
    return Failure::None;
}

// 3. Segmented or smooth progress bar.
Startup::Failure Startup::progressBarLook() {
    const auto n = whole(m_form, kSection, QStringLiteral("Klasicky_indikator"), 0);
    if (!n) return Failure::Other;
    if (*n == 0 || *n == 1) {
        m_form.menus.mnuStandardP->setChecked(*n == 1);
        progress_bar_look::setSegmented(*m_form.ProgressBar1, *n == 1);
    }
    return Failure::None;
}

// 4. The progress bar shown or hidden, with the moves of its menu command.
Startup::Failure Startup::progressBarVisibility() {
    const auto n = whole(m_form, kSection, QStringLiteral("Skryt_indikator"), 0);
    if (!n) return Failure::Other;
    if (*n == 0) {
        m_form.ProgressBar1->setVisible(true);
        m_form.menus.mnuProgress->setText(QStringLiteral("&Skryť indikátor priebehu"));
        m_form.menus.mnuStandardP->setEnabled(true);
    } else if (*n == 1) {
        LayoutOptions::hideProgressBar(m_form);
    }
    return Failure::None;
}

// 5. The last-file line shown or hidden.
Startup::Failure Startup::lastFileLine() {
    const auto n = whole(m_form, kSection, QStringLiteral("Skryt_info"), 0);
    if (!n) return Failure::Other;
    if (*n == 1) {
        LayoutOptions::hideLastFileLine(m_form);
    } else if (*n == 0) {
        m_form.Label2->setVisible(true);
        m_form.menus.mnuInf->setText(QStringLiteral("Skryť info o &poslednom súbore"));
    }
    return Failure::None;
}

// 6. Mode 1 or 2, through the mode commands (each writes "Mod" back).
Startup::Failure Startup::mode() {
    const auto n = whole(m_form, kSection, QStringLiteral("Mod"), 0);
    if (!n) return Failure::Other;
    if (*n == 0) m_form.click(m_form.menus.mnuMod1);
    else if (*n == 1) m_form.click(m_form.menus.mnuMod2);
    return Failure::None;
}

// 7. The ASCII or Xor method (each writes "Asci" back).
Startup::Failure Startup::method() {
    const auto n = whole(m_form, kSection, QStringLiteral("Asci"), 0);
    if (!n) return Failure::Other;
    if (*n == 0) m_form.click(m_form.menus.mnuASCII);
    else if (*n == 1) m_form.click(m_form.menus.mnuXor);
    return Failure::None;
}

// 8. Typing into coded text: the item is set to the opposite and its command
// toggles it back, writing "Text"; a stored 1 leaves it checked.
Startup::Failure Startup::typingIntoCodedText() {
    const auto n = whole(m_form, kSection, QStringLiteral("Text"), 0);
    if (!n) return Failure::Other;
    if (*n == 0 || *n == 1) {
        m_form.menus.mnuText->setChecked(*n == 0);
        m_form.click(m_form.menus.mnuText);
    }
    return Failure::None;
}

// 9-11. The coding options kept as check marks.
Startup::Failure Startup::checkMarks() {
    struct Mark {
        QAction *item;
        const char *key;
        int defaultValue;
        int checkedValue; // "Enter" stores the inverse of its check mark
    };
    const Menus &m = m_form.menus;
    for (const Mark &mark : {Mark{m.mnuAutoNedek, "Nedek", 1, 1}, Mark{m.mnuEnter, "Enter", 1, 0},
                             Mark{m.mnuEOF, "EOF", 0, 1}}) {
        const auto n = whole(m_form, kSection, QString::fromLatin1(mark.key), mark.defaultValue);
        if (!n) return Failure::Other;
        if (*n == 0 || *n == 1) mark.item->setChecked(*n == mark.checkedValue);
    }
    return Failure::None;
}

// 12. Only the check mark: nothing is registered or removed here.
Startup::Failure Startup::startWithSystem() {
    m_form.menus.mnuSpust->setChecked(false);
    const auto n = whole(m_form, kSection, QStringLiteral("Kor"), 0);
    if (!n) return Failure::Other;
    if (*n == 1) m_form.menus.mnuSpust->setChecked(true);
    return Failure::None;
}

// 13-16. The text box's font. The size is applied as a whole number and only
// when it is not 8, so a stored 8.25 leaves the design size.
Startup::Failure Startup::font() {
    TextBox &box = *m_form.txtNote;
    const QString name = m_form.setting(kSection, QStringLiteral("FontName"));
    if (!name.isEmpty()) box.setFont(TextBoxFont::withFace(box.font(), name));

    const auto size = whole(m_form, kSection, QStringLiteral("FontSize"), 8);
    if (!size || *size <= 0) return Failure::Other; // no size a font can take
    if (*size != 8) {
        QFont f = box.font();
        f.setPointSize(*size);
        box.setFont(f);
    }

    for (const auto &[key, setter] : {std::pair{"FontBold", &QFont::setBold}, std::pair{"FontItalic", &QFont::setItalic}}) {
        const QString stored = m_form.setting(kSection, QString::fromLatin1(key));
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
    m_form.setWindowTitle(m_form.windowTitle() + QLatin1Char(' ') + QString::number(ZK_VERSION_MAJOR) +
                          QLatin1Char('.') + QString::number(ZK_VERSION_MINOR) + QString::number(ZK_VERSION_REVISION));
}

// 18. Enabling Save marks the end of applying options: from now on the skin
// commands report a missing picture themselves.
void Startup::menuStates() {
    const Menus &m = m_form.menus;
    m.mnuSave->setEnabled(true);
    m.mnuAuto->setChecked(false);
    for (QAction *a : {m.mnuKod, m.mnuDiak2, m.mnuVyb, m.mnuVyb2, m.mnuRiadky2}) a->setEnabled(false);
}

// 19.
void Startup::workingVariables() {
    m_form.cas = QTime::currentTime();
    m_form.cesta1 = m_form.cesta2 = m_form.cesta3 = QStringLiteral("0");
    m_form.cislo_kodu = QStringLiteral("0");
    m_form.zakodovane = 0;
}

// 20. The welcome text; putting it into the box runs the text-change step.
Startup::Failure Startup::welcomeText() {
    const auto n = whole(m_form, kSection, QStringLiteral("Hlaska"), 1);
    if (!n) return Failure::Other;
    if (*n == 1) {
        m_form.txtNote->setText(CodingOptions::welcomeText());
        m_form.menus.mnuHlaska->setChecked(true);
    } else {
        m_form.menus.mnuHlaska->setChecked(false);
    }
    return Failure::None;
}

// 21. The tips window, through its menu command; it stays open beside the main window.
Startup::Failure Startup::tips() {
    const auto n = whole(m_form, kSection, QStringLiteral("Tipy"), 1);
    if (!n) return Failure::Other;
    if (*n != 0) m_form.click(m_form.menus.mnuTipy);
    return Failure::None;
}

void Startup::Form_Unload() {
    // The launch counter, in its own application's store. A stored value
    // that is no number, or one at the top of the 32-bit range, stays as it is.
    SettingsStore &store = m_form.settings();
    const QString section = QStringLiteral("Counts"), key = QStringLiteral("NumTimes");
    if (const auto count = SettingsStore::toNumber(store.get(kCounterApp, section, key, 0)))
        if (const auto next = zk::roundToInt32(*count + 1))
            store.save(kCounterApp, section, key, QString::number(*next));

    // The auxiliary windows, in their order; the main window closes after them.
    for (const QString &name : auxiliaryWindows())
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == name && window != &m_form) window->close();
}

void Startup::mnuHlaska_Click() {
    QAction *item = m_form.menus.mnuHlaska;
    const bool on = !item->isChecked();
    item->setChecked(on);
    m_form.saveSetting(kSection, QStringLiteral("Hlaska"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

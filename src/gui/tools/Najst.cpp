/*
 * Builds and runs a modeless find window over the main window's text box, txtNote. buildControls
 * lays the controls out in twips and wires their signals; the constructor then skins them and
 * restores the stored case and direction choices and the last search text. Command1_Click converts
 * the typed text to bytes and hands it to zk::findText with the text box's text, selection,
 * direction and case flag, moving ProgressBar1 as the search runs. A hit becomes the selection,
 * which the next click reads again, and a hit or a miss empties the bar and refreshes the
 * counters. Text1_Change resets the button label and the flag that chooses the not-found wording.
 */
#include "tools/Najst.h"

#include "app/BackgroundWidget.h"
#include "app/Cp1250Text.h"
#include "app/Fonts.h"
#include "app/Form1.h"
#include "app/SettingsStore.h"
#include "app/TextBox.h"
#include "appearance/ProgressBarLook.h"
#include "appearance/SkinState.h"
#include "appearance/WindowSkin.h"
#include "core/cp1250.h"
#include "core/search.h"
#include "dialogs/ModelessWindow.h"
#include "dialogs/TitleReveal.h"
#include "platform/Platform.h"
#include "tools/Counters.h"
#include "tools/FindState.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

// The ampersand gives both labels H as their Alt mnemonic, so the key keeps working after the
// label switches to kSearchNext.
const QString Najst::kSearch = QStringLiteral("&Hľadať");
const QString Najst::kSearchNext = QStringLiteral("&Hľadať ďalej");

namespace {

// Shared by Label1 and the letter-by-letter window title.
const QString kTitle = QStringLiteral("Hľadať");

// The busy pointer over the main window while a search runs.
class BusyPointer {
public:
    // The pointer is busy while the object lives; the destructor clears it on every way out of the
    // scope, including the caught exception in Command1_Click.
    explicit BusyPointer(Platform &platform) : m_platform(platform) { m_platform.setBusy(true); }
    ~BusyPointer() { m_platform.setBusy(false); }
    // Copying is deleted, so each setBusy(true) gets exactly one setBusy(false).
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Platform &m_platform;
};

// Whether every character of the search text has a byte in the code page;
// one that has none cannot be in the text.
bool inCodePage(const QString &text) {
    // Returns false at the first character for which fromUnicode gives no value; an empty text
    // returns true.
    for (const QChar c : text)
        if (!zk::cp1250::fromUnicode(c.unicode())) return false;
    return true;
}

} // namespace

// With the main window as parent, Qt destroys this dialog with the main window at the latest.
Najst::Najst(const AppContext &context, FindState &state, Counters &counters)
    : QDialog(&context.form), m_ctx(context), m_state(state), m_counters(counters) {
    setObjectName(QStringLiteral("Nájsť"));
    setModal(false);
    // A small tool window: a title and a close box, no minimise or maximise.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls come first, because the skin, the picture, the connections and the restored
    // choices below all touch them.
    buildControls();

    // 1. The skin, and the title shown letter by letter.
    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    Timer1 = new TitleReveal(*this, kTitle);
    Timer1->start();

    // 2-3. The stored choices; setting them runs their handlers, which store
    // them back.
    const auto roz = m_ctx.settings.int16(setting::Roz);
    // A missing Roz value leaves Check1 unchecked, and any non-zero value checks it.
    Check1->setChecked(roz && *roz != 0);
    // If Hla is missing or 1, Option1 is chosen; any other value, such as the 2 that Option2_Click
    // saves, chooses Option2.
    const auto hla = m_ctx.settings.int16(setting::Hla);
    (!hla || *hla == 1 ? Option1 : Option2)->setChecked(true);

    // 4. The progress bar looks like the main window's.
    const QProgressBar &mainBar = *m_ctx.form.ProgressBar1;
    progress_bar_look::setSegmented(*ProgressBar1, progress_bar_look::isSegmented(mainBar));
    // isHidden reads the main bar's own hidden flag, so this bar follows it even while the main
    // window is not shown.
    ProgressBar1->setVisible(!mainBar.isHidden());

    // 5-6. Nothing to look for yet, unless an earlier search left its text.
    Command1->setEnabled(false);
    // setText emits textChanged, so Text1_Change re-enables Command1; disabling first keeps the
    // button disabled only when no text was stored. selectAll lets typing replace the old text.
    if (!m_state.hladat.isEmpty()) {
        Text1->setText(m_state.hladat);
        Text1->selectAll();
    }

    centreOnScreen(*this, m_ctx.form);
}

void Najst::buildControls() {
    // The rectangles below are in twips relative to each control's parent and are converted by
    // t.toPixels. For example, Check1 sits 60 twips down inside Picture1, which itself starts 960
    // twips down the background.
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 4800, 2700);

    // Label1 gets a 14-point bold copy of this font; the other controls use it as is.
    const QFont font = designTextFont();

    Label1 = new QLabel(kTitle, background);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = font;
    heading.setPointSizeF(14);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(t.toPixels(QRect(120, 60, 4560, 420)));

    Text1 = new QLineEdit(background);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Hľadaný text"));
    Text1->setFont(font);
    Text1->setGeometry(t.toPixels(QRect(120, 540, 4560, 315)));

    // Check1 and Frame1 are children of this panel, so their positions are measured from its
    // corner.
    Picture1 = new QFrame(background);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setGeometry(t.toPixels(QRect(120, 960, 4560, 1140)));

    Check1 = new QCheckBox(QStringLiteral("&Rozlišovať malé a VEĽKÉ písmená"), Picture1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(font);
    Check1->setGeometry(t.toPixels(QRect(120, 60, 4320, 285)));

    Frame1 = new QGroupBox(QStringLiteral("Smer"), Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(font);
    Frame1->setGeometry(t.toPixels(QRect(120, 390, 4320, 660)));

    // Option1 and Option2 share Frame1 as parent, so Qt keeps them mutually exclusive.
    Option1 = new QRadioButton(QStringLiteral("Dole"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setFont(font);
    Option1->setGeometry(t.toPixels(QRect(240, 270, 1200, 285)));

    Option2 = new QRadioButton(QStringLiteral("Hore"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setFont(font);
    Option2->setGeometry(t.toPixels(QRect(1680, 270, 1200, 285)));

    Command1 = new QPushButton(kSearch, background);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(font);
    Command1->setDefault(true); // Enter searches
    Command1->setGeometry(t.toPixels(QRect(120, 2220, 1695, 375)));

    ProgressBar1 = new QProgressBar(background);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setToolTip(QStringLiteral("Indikátor priebehu hľadania"));
    ProgressBar1->setAccessibleName(QStringLiteral("Priebeh hľadania"));
    ProgressBar1->setTextVisible(false);
    // This range lasts until a search sets its own range or emptyBar runs.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(t.toPixels(QRect(1935, 2295, 2745, 225)));

    // textChanged also fires for programmatic setText, which the constructor relies on.
    connect(Text1, &QLineEdit::textChanged, this, &Najst::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Najst::Command1_Click);
    // A change of the check box and the choice of an option button run
    // their handlers, whether the user or the loading made them.
    connect(Check1, &QCheckBox::toggled, this, &Najst::Check1_Click);
    // Checking one option makes the other emit toggled(false); the on test skips that signal, so
    // only the chosen direction is saved.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2_Click(); });
}

void Najst::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({Label1}, c.farba_nadpisu);
    WindowSkin::text({Frame1, Option1, Option2, Check1}, c.farba_textu_textboxu);
    WindowSkin::background({Frame1, Option1, Option2, Check1, Picture1}, c.farba_textboxu);
    WindowSkin::buttons({Command1}, c.farba_tlacitka);
    // The option buttons show the frame's own face around them, which the
    // style tints; filled on their own they would stand out as patches.
    for (QWidget *option : {static_cast<QWidget *>(Option1), static_cast<QWidget *>(Option2)})
        option->setAutoFillBackground(false);
}

// Every edit restores the "&Hľadať" label and clears m_foundSinceEdit, so the next miss gets the
// plain wording. m_state keeps the text for a window opened later.
void Najst::Text1_Change() {
    Command1->setText(kSearch);
    m_foundSinceEdit = false;
    Command1->setEnabled(!Text1->text().isEmpty());
    m_state.hladat = Text1->text();
}

void Najst::Check1_Click() { m_ctx.settings.saveFlag(setting::Roz, Check1->isChecked()); }
void Najst::Option1_Click() { m_ctx.settings.save(setting::Hla, 1); }
void Najst::Option2_Click() { m_ctx.settings.save(setting::Hla, 2); }

// Equal bounds of 0 would make QProgressBar show a busy indicator; 0 to 1 at value 0 shows an
// empty bar.
void Najst::emptyBar() {
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
}

void Najst::Command1_Click() {
    const QString typed = Text1->text();
    // Command1 is disabled for an empty text; the public handler still returns here without a busy
    // pointer or a message.
    if (typed.isEmpty()) return;
    TextBox &box = *m_ctx.form.txtNote;
    // findText works on bytes; characters toBytes cannot map are handled once the search is over.
    const std::string term = toBytes(typed);
    // The current selection goes into the request, and after a hit that selection is the hit, so
    // the next click walks on through the occurrences.
    const zk::SearchRequest request{box.text(),
                                    term,
                                    static_cast<std::size_t>(box.selStart()),
                                    static_cast<std::size_t>(box.selLength()),
                                    Option1->isChecked() ? zk::SearchDirection::Forwards
                                                         : zk::SearchDirection::Backwards,
                                    Check1->isChecked()};

    zk::SearchResult result;
    {
        // The inner block ends the busy pointer before the switch, so any message box shows the
        // normal pointer.
        BusyPointer busy(m_ctx.platform);
        try {
            // Without a starting bar, ProgressBar1 keeps its last range: 0 to 100 the first time,
            // 0 to 1 after emptyBar.
            if (const auto bar = zk::searchBarAtStart(request)) {
                ProgressBar1->setRange(static_cast<int>(bar->minimum), static_cast<int>(bar->maximum));
                ProgressBar1->setValue(static_cast<int>(bar->value));
            }
            // The callback moves ProgressBar1 within the range just set while findText runs.
            result = zk::findText(request, [this](std::size_t value) { ProgressBar1->setValue(static_cast<int>(value)); });
        } catch (...) {
            // A search that fails in any other way has found nothing.
            result = {zk::SearchOutcome::NotFound, 0, 0};
        }
    }
    // A character the code page lacks (it became "?") is in no text.
    if (result.outcome == zk::SearchOutcome::Found && !inCodePage(typed)) result = {zk::SearchOutcome::NotFound, 0, 0};

    switch (result.outcome) {
    // Nothing changes: no message, no bar reset, no counter refresh.
    case zk::SearchOutcome::NothingToSearch: return;
    // The selection and the bar stay as they were; only a critical message box appears.
    case zk::SearchOutcome::PositionOverflow:
        m_ctx.platform.messageBox(QStringLiteral("Pretečenie zásobníka. V textboxe sa nachádza príliš veľa znakov!"),
                                  MessageIcon::Critical, QStringLiteral("Pretečenie zásobníka"));
        return;
    case zk::SearchOutcome::Found:
        // The hit becomes txtNote's selection and is scrolled into view, so the next click starts
        // from it.
        box.setSelStart(static_cast<int>(result.start));
        box.setSelLength(static_cast<int>(result.length));
        box.ensureCursorVisible();
        Command1->setText(kSearchNext);
        // With the flag set, a later miss reports with the ďalej wording until Text1 is edited.
        m_foundSinceEdit = true;
        emptyBar();
        // The selected-characters count now shows the hit's length.
        m_counters.showSelected();
        return;
    // The selection is not touched. For example, after one hit on abc, a click finding no more abc
    // quotes "abc" with the ďalej wording; right after an edit the plain wording is used.
    case zk::SearchOutcome::NotFound:
        emptyBar();
        m_counters.showSelected();
        m_ctx.platform.messageBox(QLatin1Char('"') + typed + QLatin1Char('"') +
                                      (m_foundSinceEdit ? QStringLiteral(" sa ďalej v texte nenachádza.")
                                                        : QStringLiteral(" sa v texte nenachádza.")),
                                  MessageIcon::Information, QStringLiteral("Nenachádza sa"));
        return;
    }
}

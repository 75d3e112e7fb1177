/*
 * Builds and runs a modeless find window over the main window's text box. buildControls lays the
 * controls out in twips and wires their signals; the constructor then skins them and restores the
 * stored case and direction choices and the last search text. findClicked turns the typed text
 * into bytes and passes it to zk::findText along with the text box's text, selection, direction
 * and case flag, feeding this window's progress bar as the search runs. A hit becomes the text
 * box's selection, which the next click reads again, and a hit or a miss empties the bar and
 * refreshes the counters. Editing the text resets the button label and the flag that picks the
 * wording of the not-found message.
 */
#include "tools/FindWindow.h"

#include "window/BackgroundWidget.h"
#include "textbox/Cp1250Text.h"
#include "desktop/Fonts.h"
#include "window/MainWindow.h"
#include "settings/SettingsStore.h"
#include "textbox/TextBox.h"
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

// The ampersand makes H the Alt mnemonic in both labels, so the same key still clicks the button
// after its label changes to kSearchNext.
const QString FindWindow::kSearch = QStringLiteral("&Hľadať");
const QString FindWindow::kSearchNext = QStringLiteral("&Hľadať ďalej");

namespace {

// Shared by the heading label and the letter-by-letter window title.
const QString kTitle = QStringLiteral("Hľadať");

// The busy pointer over the main window while a search runs.
class BusyPointer {
public:
    // The pointer is busy for the object's lifetime; the destructor clears it however the scope is
    // left, including through the exception caught in findClicked.
    explicit BusyPointer(Platform &platform) : m_platform(platform) { m_platform.setBusy(true); }
    ~BusyPointer() { m_platform.setBusy(false); }
    // Copying is deleted, so each setBusy(true) is matched by exactly one setBusy(false).
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Platform &m_platform;
};

// Whether every character of the search text has a byte in the code page;
// one that has none cannot be in the text.
bool inCodePage(const QString &text) {
    // Stops at the first character for which fromUnicode gives no value; an empty text has no such
    // character and passes.
    for (const QChar c : text)
        if (!zk::cp1250::fromUnicode(c.unicode())) return false;
    return true;
}

} // namespace

// The main window is the dialog's parent, so Qt destroys the dialog with the main window at the
// latest.
FindWindow::FindWindow(const AppContext &context, FindState &state, Counters &counters)
    : QDialog(&context.form), m_ctx(context), m_state(state), m_counters(counters) {
    setObjectName(QStringLiteral("Nájsť"));
    setModal(false);
    // A small tool window: a title and a close box, no minimise or maximise.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist first, because the skin, the picture, the signal connections and the
    // restored choices below all use them.
    buildControls();

    // 1. The skin, and the title shown letter by letter.
    WindowSkin(m_ctx.skin).loadPicture(*background);
    skin();
    titleReveal = new TitleReveal(*this, kTitle);
    titleReveal->start();

    // 2-3. The stored choices; setting them runs their handlers, which store
    // them back.
    const auto roz = m_ctx.settings.int16(setting::Roz);
    // A missing Roz value leaves the box unchecked, and any non-zero value checks it.
    matchCaseBox->setChecked(roz && *roz != 0);
    // If Hla is missing or 1, downButton is chosen; any other value, such as the 2 that upClicked
    // saves, chooses upButton.
    const auto hla = m_ctx.settings.int16(setting::Hla);
    (!hla || *hla == 1 ? downButton : upButton)->setChecked(true);

    // 4. The progress bar looks like the main window's.
    const QProgressBar &mainBar = *m_ctx.form.progressBar;
    progress_bar_look::setSegmented(*progressBar, progress_bar_look::isSegmented(mainBar));
    // isHidden reads the main bar's own hidden flag, so this bar follows that flag even while the
    // main window itself is not on screen.
    progressBar->setVisible(!mainBar.isHidden());

    // 5-6. Nothing to look for yet, unless an earlier search left its text.
    findButton->setEnabled(false);
    // setText emits textChanged, so searchTextChanged runs and enables findButton again. Disabling
    // the button first leaves it disabled only when no text was stored. selectAll lets the first
    // key typed replace the old text.
    if (!m_state.hladat.isEmpty()) {
        searchTextBox->setText(m_state.hladat);
        searchTextBox->selectAll();
    }

    centreOnScreen(*this, m_ctx.form);
}

void FindWindow::buildControls() {
    // Every rectangle below is in twips relative to its parent widget and is converted by
    // t.toPixels. For example, the options panel starts 960 twips down the background, and the
    // check box 60 twips down inside the panel. At 96 dots per inch, where a pixel is 15 twips,
    // the 4800 by 2700 background is 320 by 180 pixels.
    const Twips &t = m_ctx.form.twips();
    background = BackgroundWidget::fillWindow(*this, t, 4800, 2700);

    // The heading uses a 14-point bold copy of this font; every other control uses it unchanged.
    const QFont font = designTextFont();

    headingLabel = new QLabel(kTitle, background);
    headingLabel->setObjectName(QStringLiteral("Label1"));
    QFont heading = font;
    heading.setPointSizeF(14);
    heading.setBold(true);
    headingLabel->setFont(heading);
    headingLabel->setAlignment(Qt::AlignCenter);
    headingLabel->setGeometry(t.toPixels(QRect(120, 60, 4560, 420)));

    searchTextBox = new QLineEdit(background);
    searchTextBox->setObjectName(QStringLiteral("Text1"));
    searchTextBox->setAccessibleName(QStringLiteral("Hľadaný text"));
    searchTextBox->setFont(font);
    searchTextBox->setGeometry(t.toPixels(QRect(120, 540, 4560, 315)));

    // The check box and the direction group are children of this panel, so their rectangles are
    // measured from the panel's corner, not the background's.
    optionsPanel = new QFrame(background);
    optionsPanel->setObjectName(QStringLiteral("Picture1"));
    optionsPanel->setFrameShape(QFrame::Panel);
    optionsPanel->setFrameShadow(QFrame::Sunken);
    optionsPanel->setGeometry(t.toPixels(QRect(120, 960, 4560, 1140)));

    matchCaseBox = new QCheckBox(QStringLiteral("&Rozlišovať malé a VEĽKÉ písmená"), optionsPanel);
    matchCaseBox->setObjectName(QStringLiteral("Check1"));
    matchCaseBox->setFont(font);
    matchCaseBox->setGeometry(t.toPixels(QRect(120, 60, 4320, 285)));

    directionGroup = new QGroupBox(QStringLiteral("Smer"), optionsPanel);
    directionGroup->setObjectName(QStringLiteral("Frame1"));
    directionGroup->setFont(font);
    directionGroup->setGeometry(t.toPixels(QRect(120, 390, 4320, 660)));

    // Both radio buttons have directionGroup as their parent, so Qt keeps them mutually exclusive:
    // checking one unchecks the other.
    downButton = new QRadioButton(QStringLiteral("Dole"), directionGroup);
    downButton->setObjectName(QStringLiteral("Option1"));
    downButton->setFont(font);
    downButton->setGeometry(t.toPixels(QRect(240, 270, 1200, 285)));

    upButton = new QRadioButton(QStringLiteral("Hore"), directionGroup);
    upButton->setObjectName(QStringLiteral("Option2"));
    upButton->setFont(font);
    upButton->setGeometry(t.toPixels(QRect(1680, 270, 1200, 285)));

    findButton = new QPushButton(kSearch, background);
    findButton->setObjectName(QStringLiteral("Command1"));
    findButton->setFont(font);
    findButton->setDefault(true); // Enter searches
    findButton->setGeometry(t.toPixels(QRect(120, 2220, 1695, 375)));

    progressBar = new QProgressBar(background);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setToolTip(QStringLiteral("Indikátor priebehu hľadania"));
    progressBar->setAccessibleName(QStringLiteral("Priebeh hľadania"));
    progressBar->setTextVisible(false);
    // The range 0 to 100 lasts only until a search sets its own range or emptyBar runs.
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setGeometry(t.toPixels(QRect(1935, 2295, 2745, 225)));

    // textChanged, unlike textEdited, also fires for the setText in the constructor.
    connect(searchTextBox, &QLineEdit::textChanged, this, &FindWindow::searchTextChanged);
    connect(findButton, &QPushButton::clicked, this, &FindWindow::findClicked);
    // A change of the check box and the choice of an option button run
    // their handlers, whether the user or the loading made them.
    connect(matchCaseBox, &QCheckBox::toggled, this, &FindWindow::matchCaseClicked);
    // When one button is checked, the other emits toggled(false). The on test ignores that signal,
    // so only the newly chosen direction is saved.
    connect(downButton, &QRadioButton::toggled, this, [this](bool on) { if (on) downClicked(); });
    connect(upButton, &QRadioButton::toggled, this, [this](bool on) { if (on) upClicked(); });
}

void FindWindow::skin() {
    const SkinColors &c = m_ctx.skin.colors();
    WindowSkin::text({headingLabel}, c.farba_nadpisu);
    WindowSkin::text({directionGroup, downButton, upButton, matchCaseBox}, c.farba_textu_textboxu);
    WindowSkin::background({directionGroup, downButton, upButton, matchCaseBox, optionsPanel}, c.farba_textboxu);
    WindowSkin::buttons({findButton}, c.farba_tlacitka);
    // The option buttons show the frame's own face around them, which the
    // style tints; filled on their own they would stand out as patches.
    for (QWidget *option : {static_cast<QWidget *>(downButton), static_cast<QWidget *>(upButton)})
        option->setAutoFillBackground(false);
}

// Any edit brings back the "&Hľadať" label and clears m_foundSinceEdit, so the next miss uses the
// plain message. The copy in m_state lets a window opened again show the text.
void FindWindow::searchTextChanged() {
    findButton->setText(kSearch);
    m_foundSinceEdit = false;
    findButton->setEnabled(!searchTextBox->text().isEmpty());
    m_state.hladat = searchTextBox->text();
}

void FindWindow::matchCaseClicked() { m_ctx.settings.saveFlag(setting::Roz, matchCaseBox->isChecked()); }
void FindWindow::downClicked() { m_ctx.settings.save(setting::Hla, 1); }
void FindWindow::upClicked() { m_ctx.settings.save(setting::Hla, 2); }

// QProgressBar shows a busy indicator when both bounds are 0. A range of 0 to 1 at value 0 shows
// an empty bar instead.
void FindWindow::emptyBar() {
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
}

void FindWindow::findClicked() {
    const QString typed = searchTextBox->text();
    // The button is disabled for an empty text, but the public handler returns here anyway, with
    // no busy pointer and no message.
    if (typed.isEmpty()) return;
    TextBox &box = *m_ctx.form.textBox;
    // The search works on bytes; a character that toBytes cannot map is dealt with after the
    // search.
    const std::string term = toBytes(typed);
    // The request carries the current selection, which after a hit is that hit. This is how
    // repeated clicks walk through the occurrences.
    const zk::SearchRequest request{box.text(),
                                    term,
                                    static_cast<std::size_t>(box.selStart()),
                                    static_cast<std::size_t>(box.selLength()),
                                    downButton->isChecked() ? zk::SearchDirection::Forwards
                                                         : zk::SearchDirection::Backwards,
                                    matchCaseBox->isChecked()};

    zk::SearchResult result;
    {
        // The inner braces end the busy pointer before the switch below, so any message box
        // appears with the normal pointer.
        BusyPointer busy(m_ctx.platform);
        try {
            // If no starting bar is given, the bar keeps its last range: 0 to 100 on the first
            // search, 0 to 1 after emptyBar.
            if (const auto bar = zk::searchBarAtStart(request)) {
                progressBar->setRange(static_cast<int>(bar->minimum), static_cast<int>(bar->maximum));
                progressBar->setValue(static_cast<int>(bar->value));
            }
            // The callback moves the bar within the range set just above while findText runs.
            result = zk::findText(request, [this](std::size_t value) { progressBar->setValue(static_cast<int>(value)); });
        } catch (...) {
            // A search that fails in any other way has found nothing.
            result = {zk::SearchOutcome::NotFound, 0, 0};
        }
    }
    // A character the code page lacks (it became "?") is in no text.
    if (result.outcome == zk::SearchOutcome::Found && !inCodePage(typed)) result = {zk::SearchOutcome::NotFound, 0, 0};

    switch (result.outcome) {
    // Nothing changes: no message, the bar is left as it is and the counters are not refreshed.
    case zk::SearchOutcome::NothingToSearch: return;
    // The bar and the selection stay as they were; only a critical message box is shown.
    case zk::SearchOutcome::PositionOverflow:
        m_ctx.platform.messageBox(QStringLiteral("Pretečenie zásobníka. V textboxe sa nachádza príliš veľa znakov!"),
                                  MessageIcon::Critical, QStringLiteral("Pretečenie zásobníka"));
        return;
    case zk::SearchOutcome::Found:
        // The hit replaces the selection and is scrolled into view, so the next click starts from
        // it.
        box.setSelStart(static_cast<int>(result.start));
        box.setSelLength(static_cast<int>(result.length));
        box.ensureCursorVisible();
        findButton->setText(kSearchNext);
        // With the flag set, a later miss uses the " sa ďalej v texte nenachádza." wording until
        // the text is edited.
        m_foundSinceEdit = true;
        emptyBar();
        // The selected-characters count now shows the length of the hit.
        m_counters.showSelected();
        return;
    // The selection is left unchanged. For example, after a hit on abc, a click that finds no
    // further abc reports "abc" with the ďalej wording; a miss right after an edit uses the plain
    // wording.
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

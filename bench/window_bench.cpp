// The coding commands through the main window on the offscreen platform,
// against the cost of setting the same amount of text into the text box.
// Dialogs are answered by the scripted platform of the window tests.

#include "ScriptedPlatform.h"

#include "app/AppPaths.h"
#include "desktop/Fonts.h"
#include "app/Application.h"
#include "window/MainWindow.h"
#include "coding/CodingState.h"
#include "textbox/TextBox.h"
#include "desktop/FileArrivals.h"
#include "tools/FindWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <ctime>
#include <cstddef>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr std::size_t kTextBoxLimit = 32766;

// Slovak-looking text in code page 1250 with CR LF line ends about every 70
// characters, `length` characters long.
std::string plainText(std::size_t length) {
    static const std::string_view letters = "aaaeeeiiooouuubcddklmnnprrsstvyz"
                                            "\xE1\xE4\xE8\xEF\xE9\xED\xBE\xE5\xF2\xF3\xF4\xE0\x9A\x9D\xFA\xFD\x9E";
    std::mt19937 rng(1250);
    std::string s;
    std::size_t lineLength = 0;
    while (s.size() < length) {
        const std::size_t word = 1 + rng() % 9;
        for (std::size_t k = 0; k < word; ++k) s += letters[rng() % letters.size()];
        lineLength += word + 1;
        if (lineLength > 70) {
            s += ".\r\n";
            lineLength = 0;
        } else {
            s += ' ';
        }
    }
    s.resize(length);
    return s;
}

// One main window for all benchmarks, in mode 1 with typing allowed, its
// folders in a temporary folder.
struct Window {
    QTemporaryDir temp;
    AppPaths paths;
    ScriptedPlatform platform;
    std::unique_ptr<Application> app;
    MainWindow *form = nullptr;

    Window() {
        paths.programDir = temp.filePath(QStringLiteral("program"));
        paths.configDir = temp.filePath(QStringLiteral("config"));
        paths.dataDir = temp.filePath(QStringLiteral("data"));
        app = std::make_unique<Application>(platform, paths);
        form = &app->window();
        form->click(form->menus.mnuMod1);
        if (!form->menus.mnuText->isChecked()) form->click(form->menus.mnuText);
        for (QAction *option : {form->menus.mnuEnter, form->menus.mnuEOF, form->menus.mnuAutoNedek})
            if (!option->isChecked()) form->click(option);
    }

    void useAscii() { form->click(form->menus.mnuASCII); }
    void useXor() { form->click(form->menus.mnuXor); }
    void setText(const std::string &text) { form->textBox->setText(text); }
    void encode(const char *code) {
        platform.inputAnswers.emplace_back(QString::fromLatin1(code));
        form->click(form->menus.mnuZakodovat);
    }
    void decode() { form->click(form->menus.mnuDekodovat); }
    const std::string &text() const { return form->textBox->text(); }
    void forget() { platform.prompts.clear(); }
};

// Made on first use and ended before the application object (main).
std::unique_ptr<Window> theWindow;

Window &window() {
    if (!theWindow) theWindow = std::make_unique<Window>();
    return *theWindow;
}

constexpr const char *kAsciiCode = "-12";
constexpr const char *kXorCode = "123";

// A plain text whose Xor-coded form just fits the text box (each character
// costs a blank and two or three digits).
const std::string &xorPlain() {
    static const std::string text = [] {
        Window &w = window();
        w.useXor();
        std::size_t fits = 0;
        for (std::size_t n = 4096;; n += 128) {
            const std::string plain = plainText(n);
            w.setText(plain);
            w.encode(kXorCode);
            if (!w.app->context().coding.encoded()) break; // refused: longer than the text box
            w.decode();
            if (w.text() != plain) throw std::runtime_error("the Xor round trip lost the text");
            fits = n;
        }
        w.platform.messages.clear();
        return plainText(fits);
    }();
    return text;
}

bool checked(benchmark::State &state, bool ok, const char *what) {
    if (!ok) state.SkipWithError(what);
    return ok;
}

// Setting a text of n characters, the baseline the commands are measured against.
void setTextBaseline(benchmark::State &state, std::size_t n) {
    Window &w = window();
    w.useAscii();
    const std::string a = plainText(n);
    std::string b = a;
    b[0] = 'X'; // two texts, so that every setting is a change
    bool flip = false;
    for (auto _ : state) {
        w.setText(flip ? a : b);
        flip = !flip;
    }
    state.counters["chars"] = static_cast<double>(n);
}

void BM_SetText_Full(benchmark::State &state) { setTextBaseline(state, kTextBoxLimit); }
BENCHMARK(BM_SetText_Full)->Unit(benchmark::kMillisecond);

// One round of a method: the window switched to it, the plain text and the code.
struct Method {
    void (Window::*use)();
    const std::string &plain;
    const char *code;
    const char *failure;
};

// Shows the window and waits until the X server has it on screen: until then
// nothing is painted.
void showOnScreen(Window &w) {
    w.form->show();
    QElapsedTimer waited;
    waited.start();
    while (!(w.form->windowHandle() && w.form->windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
}

// After a command: with the window shown, its layout and painting, as the
// user waits for them.
void settle(const Window &w) {
    if (w.form->isVisible()) QApplication::processEvents();
}

// Counts the paintings of the text box, so that a benchmark with the window
// shown can tell that its results reached the screen.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *watched) : m_watched(watched) { watched->installEventFilter(this); }
    ~PaintCounter() override { m_watched->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    QWidget *m_watched;
};

// With the window shown, the text box must have been painted after each command.
void expectPainted(benchmark::State &state, const PaintCounter &counter, int commands) {
    const double perIteration = static_cast<double>(counter.paints) / static_cast<double>(state.iterations());
    state.counters["box_paints"] = perIteration;
    checked(state, perIteration >= commands, "the text box was not painted after each command");
}

// Times the encoding command on the plain text; the decoding that checks it is
// not timed. Hidden, the command alone; shown, with the painting of its result.
void encodeBenchmark(benchmark::State &state, const Method &method, bool shown = false) {
    Window &w = window();
    (w.*method.use)();
    if (shown) showOnScreen(w);
    else w.form->hide();
    const PaintCounter painted(w.form->textBox->viewport());
    for (auto _ : state) {
        state.PauseTiming();
        w.setText(method.plain);
        w.forget();
        settle(w);
        state.ResumeTiming();
        w.encode(method.code);
        settle(w);
        state.PauseTiming();
        const bool ok = w.app->context().coding.encoded();
        state.counters["coded_chars"] = static_cast<double>(w.text().size());
        w.decode();
        settle(w);
        state.ResumeTiming();
        if (!checked(state, ok && w.text() == method.plain, method.failure)) break;
    }
    state.counters["plain_chars"] = static_cast<double>(method.plain.size());
    if (shown) expectPainted(state, painted, 2); // the coded text, the plain one again
    w.form->hide();
}

// Times the decoding command on the encoded plain text.
void decodeBenchmark(benchmark::State &state, const Method &method, bool shown = false) {
    Window &w = window();
    (w.*method.use)();
    if (shown) showOnScreen(w);
    else w.form->hide();
    const PaintCounter painted(w.form->textBox->viewport());
    for (auto _ : state) {
        state.PauseTiming();
        w.setText(method.plain);
        w.forget();
        w.encode(method.code);
        settle(w);
        state.ResumeTiming();
        w.decode();
        settle(w);
        state.PauseTiming();
        const bool ok = w.text() == method.plain;
        state.ResumeTiming();
        if (!checked(state, ok, method.failure)) break;
    }
    if (shown) expectPainted(state, painted, 2); // the coded text, the plain one
    w.form->hide();
}

const std::string &asciiPlain() {
    static const std::string text = plainText(kTextBoxLimit);
    return text;
}

void BM_Encode_Ascii(benchmark::State &state) {
    encodeBenchmark(state, {&Window::useAscii, asciiPlain(), kAsciiCode, "the ASCII round trip failed"});
}
BENCHMARK(BM_Encode_Ascii)->Unit(benchmark::kMillisecond);

void BM_Decode_Ascii(benchmark::State &state) {
    decodeBenchmark(state, {&Window::useAscii, asciiPlain(), kAsciiCode, "the ASCII round trip failed"});
}
BENCHMARK(BM_Decode_Ascii)->Unit(benchmark::kMillisecond);

// The Xor code makes the text about four times longer: the largest text
// that can be encoded in mode 1 fills the text box with its coded form.
void BM_SetText_XorCoded(benchmark::State &state) {
    Window &w = window();
    w.useXor();
    w.setText(xorPlain());
    w.encode(kXorCode);
    const std::size_t n = w.text().size();
    w.decode();
    setTextBaseline(state, n);
}
BENCHMARK(BM_SetText_XorCoded)->Unit(benchmark::kMillisecond);

void BM_Encode_Xor(benchmark::State &state) {
    encodeBenchmark(state, {&Window::useXor, xorPlain(), kXorCode, "the Xor round trip failed"});
}
BENCHMARK(BM_Encode_Xor)->Unit(benchmark::kMillisecond);

void BM_Decode_Xor(benchmark::State &state) {
    decodeBenchmark(state, {&Window::useXor, xorPlain(), kXorCode, "the Xor round trip failed"});
}
BENCHMARK(BM_Decode_Xor)->Unit(benchmark::kMillisecond);

// The same commands with the window on screen (run under a real X server,
// QT_QPA_PLATFORM=xcb): the result laid out and painted before the clock stops.
void BM_EncodeShown_Ascii(benchmark::State &state) {
    encodeBenchmark(state, {&Window::useAscii, asciiPlain(), kAsciiCode, "the ASCII round trip failed"}, true);
}
BENCHMARK(BM_EncodeShown_Ascii)->Unit(benchmark::kMillisecond);

void BM_DecodeShown_Ascii(benchmark::State &state) {
    decodeBenchmark(state, {&Window::useAscii, asciiPlain(), kAsciiCode, "the ASCII round trip failed"}, true);
}
BENCHMARK(BM_DecodeShown_Ascii)->Unit(benchmark::kMillisecond);

void BM_EncodeShown_Xor(benchmark::State &state) {
    encodeBenchmark(state, {&Window::useXor, xorPlain(), kXorCode, "the Xor round trip failed"}, true);
}
BENCHMARK(BM_EncodeShown_Xor)->Unit(benchmark::kMillisecond);

void BM_DecodeShown_Xor(benchmark::State &state) {
    decodeBenchmark(state, {&Window::useXor, xorPlain(), kXorCode, "the Xor round trip failed"}, true);
}
BENCHMARK(BM_DecodeShown_Xor)->Unit(benchmark::kMillisecond);

// The text tools on a full text box, each against BM_SetText_Full: a whole-text
// case change (mnuP, alternating), diacritics removal in a selection of the
// whole text (mnuDiak2) and a forwards search that finds nothing.
void BM_Tool_CaseWholeText(benchmark::State &state) {
    Window &w = window();
    w.useAscii();
    w.setText(asciiPlain());
    for (auto _ : state) w.form->click(w.form->menus.mnuP);
    state.counters["chars"] = static_cast<double>(w.text().size());
}
BENCHMARK(BM_Tool_CaseWholeText)->Unit(benchmark::kMillisecond);

void BM_Tool_DiacriticsInSelection(benchmark::State &state) {
    Window &w = window();
    w.useAscii();
    for (auto _ : state) {
        state.PauseTiming();
        w.setText(asciiPlain());
        w.form->textBox->setSelStart(0);
        w.form->textBox->setSelLength(w.form->textBox->length());
        state.ResumeTiming();
        w.form->click(w.form->menus.mnuDiak2);
    }
    state.counters["chars"] = static_cast<double>(w.text().size());
}
BENCHMARK(BM_Tool_DiacriticsInSelection)->Unit(benchmark::kMillisecond);

void BM_Tool_FindMiss(benchmark::State &state) {
    Window &w = window();
    w.useAscii();
    w.setText(asciiPlain());
    w.form->click(w.form->menus.mnuFind);
    FindWindow *find = w.form->findChild<FindWindow *>();
    if (!checked(state, find != nullptr, "the find window did not open")) return;
    find->searchTextBox->setText(QStringLiteral("qqqq"));
    for (auto _ : state) {
        w.form->textBox->setSelStart(0);
        find->findButton->click();
    }
    w.platform.messages.clear();
    state.counters["chars"] = static_cast<double>(w.text().size());
}
BENCHMARK(BM_Tool_FindMiss)->Unit(benchmark::kMillisecond);

// Typing: one key press (and its release) into the text box as the user
// types it, through the text-change step, the layout and, with the window
// shown, its painting. Each iteration types a character and takes it back
// with Backspace, so the text keeps its length; "per_key" is the time of one
// key. Run under a real X server (QT_QPA_PLATFORM=xcb) for the figures on
// screen; offscreen for the step's own cost.
void pressKey(QWidget *target, int key, const QString &text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The window on screen with the caret in the middle of `text`.
void prepareTyping(Window &w, const std::string &text) {
    showOnScreen(w);
    w.setText(text);
    w.form->textBox->setFocus();
    w.form->textBox->setSelStart(static_cast<int>(text.size() / 2));
    QApplication::processEvents();
}

void typeKeys(benchmark::State &state, Window &w, std::size_t expectedLength) {
    TextBox *box = w.form->textBox;
    for (auto _ : state) {
        pressKey(box, Qt::Key_A, QStringLiteral("a"));
        QApplication::processEvents();
        pressKey(box, Qt::Key_Backspace, QString());
        QApplication::processEvents();
    }
    checked(state, w.text().size() == expectedLength, "typing changed the text's length");
    state.counters["chars"] = static_cast<double>(w.text().size());
    state.counters["per_key"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// A plain text with line ends, empty and full.
void BM_Type_Plain(benchmark::State &state) {
    Window &w = window();
    w.useAscii();
    const std::string text = plainText(static_cast<std::size_t>(state.range(0)));
    prepareTyping(w, text);
    typeKeys(state, w, text.size());
}
BENCHMARK(BM_Type_Plain)->Arg(0)->Arg(kTextBoxLimit - 2)->Unit(benchmark::kMicrosecond);

// The cost of a typed character must not grow with the text: one key (and
// its Backspace) into a short plain text (empty, or a screenful: the painting
// is the same as in a long one) and into a full one, in two windows taking
// turns, timed by the program's own processor time; "ratio" is full against
// short. Hidden windows (second argument 0) show the text box's and the
// text-change step's own share, without the painting.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double typeOneKey(Window &w) {
    TextBox *box = w.form->textBox;
    const double start = threadSeconds();
    pressKey(box, Qt::Key_A, QStringLiteral("a"));
    QApplication::processEvents();
    pressKey(box, Qt::Key_Backspace, QString());
    QApplication::processEvents();
    return threadSeconds() - start;
}

void BM_Type_LengthRatio(benchmark::State &state) {
    Window &full = window();
    full.useAscii();
    const std::string text = plainText(kTextBoxLimit - 2);
    prepareTyping(full, text);
    Window other;
    const std::string shortText = plainText(static_cast<std::size_t>(state.range(0)));
    prepareTyping(other, shortText);
    const bool shown = state.range(1) != 0;
    full.form->setVisible(shown);
    other.form->setVisible(shown);
    double shortSeconds = 0;
    double fullSeconds = 0;
    for (auto _ : state) {
        shortSeconds += typeOneKey(other);
        fullSeconds += typeOneKey(full);
    }
    checked(state, full.text().size() == text.size() && other.text().size() == shortText.size(),
            "typing changed the text's length");
    const double keys = 2.0 * static_cast<double>(state.iterations());
    state.counters["short_us_per_key"] = shortSeconds / keys * 1e6;
    state.counters["full_us_per_key"] = fullSeconds / keys * 1e6;
    state.counters["ratio"] = fullSeconds / shortSeconds;
}
BENCHMARK(BM_Type_LengthRatio)->Args({0, 1})->Args({2000, 1})->Args({2000, 0})->Unit(benchmark::kMicrosecond);

// The coded text in the box after encoding (one line), typing allowed; the
// plain texts leave room for the typed character.
void typeIntoCoded(benchmark::State &state, const Method &method) {
    Window &w = window();
    (w.*method.use)();
    w.setText(method.plain);
    w.forget();
    w.encode(method.code);
    if (!checked(state, w.app->context().coding.encoded(), method.failure)) return;
    const std::string coded = w.text();
    prepareTyping(w, coded);
    typeKeys(state, w, coded.size());
    w.decode();
}

void BM_Type_XorCoded(benchmark::State &state) {
    typeIntoCoded(state, {&Window::useXor, xorPlain(), kXorCode, "the Xor encoding failed"});
}
BENCHMARK(BM_Type_XorCoded)->Unit(benchmark::kMicrosecond);

void BM_Type_AsciiCoded(benchmark::State &state) {
    static const std::string plain = plainText(30000);
    typeIntoCoded(state, {&Window::useAscii, plain, kAsciiCode, "the ASCII encoding failed"});
}
BENCHMARK(BM_Type_AsciiCoded)->Unit(benchmark::kMicrosecond);

// Keys at the end of one long line against the same keys at the end of a
// short one: the texts hold the same characters (plain Slovak text without
// line ends, its ASCII-coded form or its Xor-coded digits and blanks), once
// as one line of kLongLine characters and once broken into lines of 70.
// Coded texts are one long line, and typing into them is a feature.
// Two windows on screen take turns; each action is timed by the program's
// own processor time, painting included; "ratio" is long against short.
constexpr std::size_t kLongLine = 32000;

enum class LineText { Plain, AsciiCoded, XorCoded };

// Plain text without line ends, `length` characters long.
std::string plainLine(std::size_t length) {
    std::string line = plainText(length + length / 32);
    std::erase(line, '\r');
    std::replace(line.begin(), line.end(), '\n', ' ');
    line.resize(length);
    return line;
}

// One line of kLongLine characters of the kind; the coded ones are the
// coded forms of one plain line.
std::string longLine(LineText kind) {
    std::string line;
    if (kind == LineText::Plain) {
        line = plainLine(kLongLine);
    } else {
        Window &w = window();
        const bool ascii = kind == LineText::AsciiCoded;
        if (ascii) w.useAscii();
        else w.useXor();
        w.setText(plainLine(ascii ? kLongLine : xorPlain().size()));
        w.forget();
        w.encode(ascii ? kAsciiCode : kXorCode);
        if (!w.app->context().coding.encoded()) throw std::runtime_error("the long line was not encoded");
        line = w.text();
        w.decode();
        w.forget();
        w.useAscii();
    }
    if (line.size() < kLongLine || line.find("\r\n") != std::string::npos)
        throw std::runtime_error("the long line is not one line of the wanted length");
    line.resize(kLongLine);
    return line;
}

// The same characters in lines of 70, each line's last two giving way to its
// line end, so that the text is as long as the line.
std::string shortLines(const std::string &line) {
    std::string text = line;
    for (std::size_t end = 70; end <= text.size(); end += 70) text.replace(end - 2, 2, "\r\n");
    return text;
}

// What one iteration does at the caret; the text is the same afterwards.
enum class LineAction { TypedKey, CaretMove };

double actOnce(Window &w, LineAction action) {
    TextBox *box = w.form->textBox;
    const double start = threadSeconds();
    if (action == LineAction::TypedKey) {
        pressKey(box, Qt::Key_A, QStringLiteral("a"));
        QApplication::processEvents();
        pressKey(box, Qt::Key_Backspace, QString());
    } else {
        pressKey(box, Qt::Key_Left, QString());
        QApplication::processEvents();
        pressKey(box, Qt::Key_Right, QString());
    }
    QApplication::processEvents();
    return threadSeconds() - start;
}

void prepareAtEnd(Window &w, const std::string &text) {
    prepareTyping(w, text);
    w.form->textBox->setSelStart(static_cast<int>(text.size()));
    QApplication::processEvents();
}

void BM_LongLine_KeyRatio(benchmark::State &state) {
    const auto kind = static_cast<LineText>(state.range(0));
    const auto action = static_cast<LineAction>(state.range(1));
    const std::string line = longLine(kind);
    const std::string lines = shortLines(line);
    Window &longWindow = window();
    longWindow.useAscii();
    prepareAtEnd(longWindow, line);
    Window shortWindow;
    prepareAtEnd(shortWindow, lines);
    const PaintCounter painted(longWindow.form->textBox->viewport());
    double shortSeconds = 0;
    double longSeconds = 0;
    for (auto _ : state) {
        shortSeconds += actOnce(shortWindow, action);
        longSeconds += actOnce(longWindow, action);
    }
    checked(state, longWindow.text() == line && shortWindow.text() == lines, "the keys changed the text");
    expectPainted(state, painted, 1);
    const double keys = 2.0 * static_cast<double>(state.iterations());
    state.counters["short_us_per_key"] = shortSeconds / keys * 1e6;
    state.counters["long_us_per_key"] = longSeconds / keys * 1e6;
    state.counters["ratio"] = longSeconds / shortSeconds;
    longWindow.form->hide();
}
// Arguments: the text (plain, ASCII-coded, Xor-coded), the action (typed key, caret move).
BENCHMARK(BM_LongLine_KeyRatio)
    ->ArgNames({"text", "caret_move"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A whole-text command (the case change, alternating) on one long line
// against the same characters in short lines, with the windows shown.
void BM_LongLine_CommandRatio(benchmark::State &state) {
    const std::string line = longLine(LineText::Plain);
    const std::string lines = shortLines(line);
    Window &longWindow = window();
    longWindow.useAscii();
    prepareAtEnd(longWindow, line);
    Window shortWindow;
    prepareAtEnd(shortWindow, lines);
    const auto command = [](Window &w) {
        const double start = threadSeconds();
        w.form->click(w.form->menus.mnuP);
        QApplication::processEvents();
        return threadSeconds() - start;
    };
    double shortSeconds = 0;
    double longSeconds = 0;
    for (auto _ : state) {
        shortSeconds += command(shortWindow);
        longSeconds += command(longWindow);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["short_ms"] = shortSeconds / runs * 1e3;
    state.counters["long_ms"] = longSeconds / runs * 1e3;
    state.counters["ratio"] = longSeconds / shortSeconds;
    longWindow.form->hide();
}
BENCHMARK(BM_LongLine_CommandRatio)->Unit(benchmark::kMillisecond);

// Automatic coding of typed characters, empty box and nearly full (the
// Backspace takes the coded character back).
void BM_Type_AutoCoding(benchmark::State &state) {
    Window &w = window();
    w.useAscii();
    w.platform.inputAnswers.emplace_back(QString::fromLatin1(kAsciiCode));
    w.form->click(w.form->menus.mnuAuto);
    if (!checked(state, w.app->context().coding.autoCoding(), "automatic coding did not start")) return;
    const std::string text = plainText(static_cast<std::size_t>(state.range(0)));
    w.form->show();
    w.form->textBox->setFocus();
    // Put in as the program's own text, not as typed characters.
    w.app->context().coding.setCodingTyped(false);
    w.form->textBox->setText(text);
    w.app->context().coding.setCodingTyped(true);
    w.form->textBox->setSelStart(static_cast<int>(text.size() / 2));
    QApplication::processEvents();
    typeKeys(state, w, text.size());
    w.form->click(w.form->menus.mnuAuto);
    w.forget();
}
BENCHMARK(BM_Type_AutoCoding)->Arg(0)->Arg(kTextBoxLimit - 2)->Unit(benchmark::kMicrosecond);

// A list of names that all fail to open, handed over in one request (a
// later start with a glob that went wrong), against stat() of each name,
// which even a program that only checks them must pay.
QStringList missingNames(qsizetype count) {
    QStringList names;
    const QString folder = window().temp.filePath(QStringLiteral("nowhere/"));
    for (qsizetype i = 0; i < count; ++i) names << folder + QString::number(i) + QStringLiteral(".txt");
    return names;
}

void BM_StatNames(benchmark::State &state) {
    const QStringList names = missingNames(state.range(0));
    for (auto _ : state) {
        int missing = 0;
        struct stat st {};
        for (const QString &name : names) missing += ::stat(QFile::encodeName(name).constData(), &st) != 0;
        benchmark::DoNotOptimize(missing);
    }
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_StatNames)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_Arrivals_MissingNames(benchmark::State &state) {
    Window &w = window();
    const QStringList names = missingNames(state.range(0));
    for (auto _ : state) {
        w.app->arrivals().bringIn(names);
        if (!checked(state, w.platform.messages.size() == 1, "not one message")) return;
        w.platform.messages.clear();
    }
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_Arrivals_MissingNames)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerFallbackFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theWindow.reset();
    return 0;
}

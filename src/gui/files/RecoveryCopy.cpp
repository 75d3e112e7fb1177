/*
 * Keeps an on-disk copy of box text that no file holds. watch() connects the box's, the coding
 * state's and the file history's change signals. changed() arms a single-shot timer whose timeout
 * runs update(), which writes a header plus the text, or removes the file when nothing is unsaved.
 * read() parses the same header back. offerBack() runs at start: it reads any copy, asks the user,
 * and only then starts watching, so the question cannot race a write or removal.
 */
#include "files/RecoveryCopy.h"

#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "core/file_reading.h"
#include "core/file_replacement.h"
#include "files/FileHistory.h"
#include "files/Limits.h"
#include "files/TextFiles.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// read() refuses any file not starting with exactly these bytes, so changing them makes every
// older copy unreadable.
constexpr std::string_view kFirstLine = "Zakrutnik recovery 1\n";
constexpr std::string_view kCodedPrefix = "coded: ";
constexpr int kDelayMs = 1000;

// read() accepts exactly these three words back, so the two lists must stay in step.
const char *methodName(CodingState::Method method) {
    switch (method) {
    case CodingState::Method::Ascii: return "ascii";
    case CodingState::Method::Xor: return "xor";
    case CodingState::Method::None: break;
    }
    return "none";
}

} // namespace

// Parented to the main window, so it is destroyed with it; single-shot means one start gives one
// write.
RecoveryCopy::RecoveryCopy(const AppContext &context, QString folder)
    : QObject(&context.form), m_ctx(context), m_folder(std::move(folder)) {
    m_due.setSingleShot(true);
    m_due.setInterval(kDelayMs);
    connect(&m_due, &QTimer::timeout, this, &RecoveryCopy::update);
}

void RecoveryCopy::watch() {
    // The flag keeps a second call from connecting every signal twice.
    if (m_folder.isEmpty() || m_watching) return;
    m_watching = true;
    connect(m_ctx.form.textBox, &TextBox::changed, this, &RecoveryCopy::changed);
    connect(&m_ctx.coding, &CodingState::changed, this, &RecoveryCopy::changed);
    // Saved, or replaced by a text from a file: the copy goes at once.
    connect(&m_ctx.files, &FileHistory::heldChanged, this, [this] {
        if (m_ctx.files.unsaved(m_ctx.form.textBox->text())) changed();
        else remove();
    });
}

QString RecoveryCopy::path() const { return m_folder + QStringLiteral("/neulozeny-text"); }

void RecoveryCopy::changed() {
    // Not restarted by each change: steady typing is copied every second.
    if (!m_due.isActive()) m_due.start();
}

void RecoveryCopy::update() {
    // update() is also called directly, so it checks the flag itself rather than relying on the
    // timer being unarmed.
    if (!m_watching) return;
    // Stopping the timer keeps a pending timeout from writing the same text again right after this
    // call.
    m_due.stop();
    const std::string &text = m_ctx.form.textBox->text();
    if (!m_ctx.files.unsaved(text)) {
        remove();
        return;
    }
    // If the folder cannot be made or set to 0700, nothing is written and an earlier copy stays as
    // it was.
    const QByteArray folder = QFile::encodeName(m_folder);
    // The folder only the user may enter: the text may be private.
    if (!QDir().mkpath(m_folder) || ::chmod(folder.constData(), 0700) != 0) return;
    // A text not marked encoded is recorded as "none" even when a method is selected, so read()
    // hands it back as plain.
    const CodingState::Method codedWith = m_ctx.coding.encoded() ? m_ctx.coding.method() : CodingState::Method::None;
    // Example: "coded: xor", a blank line, then the box bytes unchanged; the text may hold blank
    // lines itself, since read() splits at the first "\n\n" only.
    std::string content(kFirstLine);
    content += kCodedPrefix;
    content += methodName(codedWith);
    content += "\n\n";
    content += text;
    // Nothing to tell the user when it fails: the next change tries again.
    (void)zk::files::replaceFile(QFile::encodeName(path()).toStdString(), content, {.newFileMode = 0600});
}

void RecoveryCopy::remove() {
    m_due.stop();
    // The unlink result is ignored: a missing copy is the usual case.
    if (!m_folder.isEmpty()) ::unlink(QFile::encodeName(path()).constData());
}

std::optional<RecoveryCopy::Kept> RecoveryCopy::read() const {
    if (m_folder.isEmpty()) return std::nullopt;
    const zk::files::ReadResult read =
        zk::files::readSmallFile(QFile::encodeName(path()).toStdString(), 64 + static_cast<std::size_t>(kTextBoxLimit));
    if (!read.bytes) return std::nullopt;
    std::string_view rest = *read.bytes;
    if (!rest.starts_with(kFirstLine)) return std::nullopt;
    rest.remove_prefix(kFirstLine.size());
    const auto end = rest.find("\n\n");
    if (!rest.starts_with(kCodedPrefix) || end == std::string_view::npos) return std::nullopt;
    // Example: rest "coded: ascii\n\nabc" gives end 12, method substr(7, 5) = "ascii", text "abc".
    const std::string_view method = rest.substr(kCodedPrefix.size(), end - kCodedPrefix.size());
    Kept kept;
    if (method == "ascii") kept.codedWith = CodingState::Method::Ascii;
    else if (method == "xor") kept.codedWith = CodingState::Method::Xor;
    else if (method != "none") return std::nullopt;
    kept.text = std::string(rest.substr(end + 2));
    // A header with no text after it counts as no copy.
    if (kept.text.empty()) return std::nullopt;
    return kept;
}

bool RecoveryCopy::offerBack(const std::function<bool(const Kept &)> &putBack) {
    // The copy is watched once the question is answered: neither the start's
    // own text nor an end while the question waits may remove it.
    const std::optional<Kept> kept = read();
    if (!kept) {
        watch();
        return false;
    }
    const bool take = m_ctx.platform.askYesNo(QStringLiteral("Obnoviť neuložený text?"), MessageIcon::Warning,
                                              QStringLiteral("Neuložený text"), /*defaultYes=*/true);
    watch();
    if (!take) {
        // "Nie" deletes the copy at once.
        remove();
        return false;
    }
    const bool back = putBack(*kept);
    // Rewrites the copy from the box as putBack left it, or removes it when the history holds that
    // text.
    update();
    return back;
}

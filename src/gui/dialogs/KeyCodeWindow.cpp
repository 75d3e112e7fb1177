#include "dialogs/KeyCodeWindow.h"

#include "window/Colors.h"
#include "window/FixedWindowSize.h"
#include "desktop/Fonts.h"
#include "window/MainWindow.h"
#include "core/cp1250.h"
#include "dialogs/TitleReveal.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
const QString kTitle = QStringLiteral("ASCII kódy");

void setTextColor(QWidget *w, unsigned bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colorFromNumber(bgr));
    w->setPalette(p);
}
} // namespace

KeyCodeWindow::KeyCodeWindow(const AppContext &context) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("Kódy"));
    setModal(false);
    // Typed text reaches the window from an input method too (dead keys, compose).
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    // No skin: the window keeps its design look.
    titleReveal = new TitleReveal(*this, kTitle);
    titleReveal->start();
}

void KeyCodeWindow::buildControls() {
    const Twips &t = m_ctx.form.twips();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Fixed in size: a maximise asked for anyway is taken back.
    new FixedWindowSize(*this);
    auto *client = new QWidget(this);
    client->setFixedSize(t.toPixels(4200), t.toPixels(1680));
    client->setAutoFillBackground(true);
    QPalette p = client->palette();
    p.setColor(QPalette::Window, colorFromNumber(kBackground));
    p.setColor(QPalette::WindowText, Qt::black);
    client->setPalette(p);
    layout->addWidget(client);

    const QFont font = designTextFont();
    auto label = [&](const char *name, const QString &caption, double points, bool bold, const QRect &twips) {
        auto *l = new QLabel(caption, client);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = font;
        f.setPointSizeF(points);
        f.setBold(bold);
        l->setFont(f);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(t.toPixels(twips));
        return l;
    };
    headingLabel = label("Label1", kTitle, 15.75, true, QRect(0, 60, 4200, 420));
    headingLabel->setAlignment(Qt::AlignCenter);
    setTextColor(headingLabel, kHeading);
    instructionLabel = label("Label4", QStringLiteral("Stlačte tú klávesu, ktorej chcete vedieť ASCII kód"), 8.25, false,
                   QRect(0, 540, 4200, 255));
    instructionLabel->setAlignment(Qt::AlignCenter);
    codeCaption = label("Label2", QStringLiteral("ASCII kód stlačenej klávesy:"), 8.25, true, QRect(120, 1080, 2460, 255));
    codeCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    codeDisplay = label("Label3", QString(), 11.25, true, QRect(2640, 990, 1215, 420));
    codeDisplay->setAlignment(Qt::AlignCenter);
    codeDisplay->setFrameShape(QFrame::Box);
    codeDisplay->setLineWidth(1);
    codeDisplay->setAutoFillBackground(true);
    QPalette box = codeDisplay->palette();
    box.setColor(QPalette::Window, Qt::white);
    box.setColor(QPalette::WindowText, Qt::black);
    codeDisplay->setPalette(box);
}

std::optional<QString> KeyCodeWindow::codeOf(const QString &typed) {
    if (typed.isEmpty()) return std::nullopt;
    // The last character typed (an input method may commit several); a
    // surrogate pair is one character, and none the code page has.
    const QList<uint> characters = typed.toUcs4();
    if (characters.isEmpty()) return std::nullopt;
    const auto code = zk::cp1250::fromUnicode(characters.constLast());
    if (!code) return QString(QChar(kNoCode));
    return QString::number(*code);
}

void KeyCodeWindow::showCodeOf(const QString &typed) {
    if (const auto shown = codeOf(typed)) codeDisplay->setText(*shown);
}

bool KeyCodeWindow::event(QEvent *e) {
    // Tab types a character here; it does not move the focus, as nothing
    // else in the window takes it.
    if (e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QDialog::event(e);
}

void KeyCodeWindow::keyPressEvent(QKeyEvent *e) {
    // Every key stays here: Esc and Enter show their codes instead of closing
    // the window. Delete types nothing, although some systems give it a text.
    if (e->key() != Qt::Key_Delete) showCodeOf(e->text());
    e->accept();
}

void KeyCodeWindow::inputMethodEvent(QInputMethodEvent *e) {
    showCodeOf(e->commitString());
    e->accept();
}

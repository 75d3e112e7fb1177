#include "dialogs/Kody.h"

#include "app/Colors.h"
#include "app/Fonts.h"
#include "app/Form1.h"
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

Kody::Kody(const AppContext &context) : QDialog(&context.form), m_ctx(context) {
    setObjectName(QStringLiteral("Kódy"));
    setModal(false);
    // Typed text reaches the window from an input method too (dead keys, compose).
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    // No skin: the window keeps its design look.
    Timer1 = new TitleReveal(*this, kTitle);
    Timer1->start();
}

void Kody::buildControls() {
    const Twips &t = m_ctx.form.twips();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
    Label1 = label("Label1", kTitle, 15.75, true, QRect(0, 60, 4200, 420));
    Label1->setAlignment(Qt::AlignCenter);
    setTextColor(Label1, kHeading);
    Label4 = label("Label4", QStringLiteral("Stlačte tú klávesu, ktorej chcete vedieť ASCII kód"), 8.25, false,
                   QRect(0, 540, 4200, 255));
    Label4->setAlignment(Qt::AlignCenter);
    Label2 = label("Label2", QStringLiteral("ASCII kód stlačenej klávesy:"), 8.25, true, QRect(120, 1080, 2460, 255));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label3 = label("Label3", QString(), 11.25, true, QRect(2640, 990, 1215, 420));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFrameShape(QFrame::Box);
    Label3->setLineWidth(1);
    Label3->setAutoFillBackground(true);
    QPalette box = Label3->palette();
    box.setColor(QPalette::Window, Qt::white);
    box.setColor(QPalette::WindowText, Qt::black);
    Label3->setPalette(box);
}

std::optional<QString> Kody::codeOf(const QString &typed) {
    if (typed.isEmpty()) return std::nullopt;
    // The last character typed (an input method may commit several); a
    // surrogate pair is one character, and none the code page has.
    const QList<uint> characters = typed.toUcs4();
    if (characters.isEmpty()) return std::nullopt;
    const auto code = zk::cp1250::fromUnicode(characters.constLast());
    if (!code) return QString(QChar(kNoCode));
    return QString::number(*code);
}

void Kody::Form_KeyPress(const QString &typed) {
    if (const auto shown = codeOf(typed)) Label3->setText(*shown);
}

bool Kody::event(QEvent *e) {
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

void Kody::keyPressEvent(QKeyEvent *e) {
    // Every key stays here: Esc and Enter show their codes instead of closing
    // the window. Delete types nothing, although some systems give it a text.
    if (e->key() != Qt::Key_Delete) Form_KeyPress(e->text());
    e->accept();
}

void Kody::inputMethodEvent(QInputMethodEvent *e) {
    Form_KeyPress(e->commitString());
    e->accept();
}

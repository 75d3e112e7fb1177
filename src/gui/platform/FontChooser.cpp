/*
 * Builds a modal chooser with three lists (face, style and size) and a sample label below them.
 * The constructor fills the faces once. Each change of face refills the style list from
 * realStyles, which keeps m_familyStyles and the rows of m_styles in the same order, so a style
 * row is an index into m_familyStyles. A change of row in any of the three lists runs
 * updateSample, which shows selectedFont: the initial font with the chosen face, bold, italic and
 * size laid on it. The select methods only set a list's current row and reach the sample through
 * that list's signal.
 */
#include "platform/FontChooser.h"

#include "platform/ButtonTexts.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

FontChooser::FontChooser(const QFont &initial, int minSize, int maxSize, QWidget *parent)
    : QDialog(parent), m_initial(initial) {
    setWindowTitle(QStringLiteral("Písmo"));

    m_families = new QListWidget(this);
    m_styles = new QListWidget(this);
    m_sizes = new QListWidget(this);
    // A face installed by several foundries is listed as "Name [foundry]";
    // the text box needs the name only, once. Symbol fonts write no text.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    // A name is kept when it is new, public, scalable, not a symbol font and has at least one real
    // style. For example "Serif [A]" becomes "Serif", and a later "Serif [B]" is skipped as a
    // duplicate of it.
    QStringList names;
    for (const QString &family : QFontDatabase::families(QFontDatabase::Latin)) {
        const QString name = QString(family).remove(foundry);
        if (names.contains(name) || QFontDatabase::isPrivateFamily(name) || !QFontDatabase::isScalable(name) ||
            QFontDatabase::writingSystems(name).contains(QFontDatabase::Symbol) || realStyles(name).isEmpty())
            continue;
        names << name;
    }
    m_families->addItems(names);
    // There is one row per whole point size, both ends included: 8 and 12 give the rows 8, 9, 10,
    // 11 and 12.
    for (int size = minSize; size <= maxSize; ++size) m_sizes->addItem(QString::number(size));

    m_sample = new QLabel(QStringLiteral("AaBbČčŠšŽž"), this);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(48);
    auto *sampleBox = new QGroupBox(QStringLiteral("Ukážka"), this);
    (new QVBoxLayout(sampleBox))->addWidget(m_sample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(button_text::ok());
    buttons->button(QDialogButtonBox::Cancel)->setText(button_text::cancel());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    // Each caption's underlined letter moves the focus to its buddy list.
    const auto caption = [this](const char *text, QWidget *buddy) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(caption("&Písmo:", m_families), 0, 0);
    grid->addWidget(caption("Š&týl písma:", m_styles), 0, 1);
    grid->addWidget(caption("&Veľkosť:", m_sizes), 0, 2);
    grid->addWidget(m_families, 1, 0);
    grid->addWidget(m_styles, 1, 1);
    grid->addWidget(m_sizes, 1, 2);
    grid->addWidget(sampleBox, 2, 0, 1, 3);
    grid->addWidget(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    // The style row is read before refillStyles replaces m_familyStyles, so it still indexes the
    // old face's styles. A face change therefore keeps bold and italic, and with no style row yet
    // the initial font's flags are asked for. For example, Tučné on one face selects Tučné on the
    // next when that face has it, else that face's first style.
    connect(m_families, &QListWidget::currentRowChanged, this, [this] {
        const QListWidgetItem *style = m_styles->currentItem();
        const int previous = style ? m_styles->row(style) : -1;
        const Style wanted = previous >= 0 ? m_familyStyles.value(previous) : Style{{}, m_initial.bold(), m_initial.italic()};
        refillStyles();
        selectStyle(wanted.bold, wanted.italic);
        updateSample();
    });
    connect(m_styles, &QListWidget::currentRowChanged, this, &FontChooser::updateSample);
    connect(m_sizes, &QListWidget::currentRowChanged, this, &FontChooser::updateSample);

    // selectFamily sets the face row, which runs the handler above and fills the styles;
    // selectStyle then places the initial bold and italic. The size is rounded and held in range:
    // 7.6 points with sizes 8..72 selects 8, and 100 selects 72.
    selectFamily(initial.family());
    selectStyle(initial.bold(), initial.italic());
    selectSize(qBound(minSize, qRound(initial.pointSizeF()), maxSize));
}

bool FontChooser::isSlanted(const QString &family, const QString &face) {
    // An oblique face serves as the italic one, as it does when Qt matches a font.
    return QFontDatabase::font(family, face, 12).style() != QFont::StyleNormal;
}

// Walks the four flag pairs in order and, for each pair, the face's styles, keeping the pair once
// as soon as one style matches. The result keeps the pairs' order, so Normálne comes first when
// present. A face with the styles Regular, Bold and Oblique gives Normálne, Kurzíva and Tučné.
QList<FontChooser::Style> FontChooser::realStyles(const QString &family) {
    // The text box knows only the bold and italic flags: offer each pair of
    // them for which the face has a font of its own.
    const Style pairs[] = {{QStringLiteral("Normálne"), false, false},
                           {QStringLiteral("Kurzíva"), false, true},
                           {QStringLiteral("Tučné"), true, false},
                           {QStringLiteral("Tučná kurzíva"), true, true}};
    const QStringList faces = QFontDatabase::styles(family);
    QList<Style> found;
    for (const Style &pair : pairs)
        for (const QString &face : faces)
            if (QFontDatabase::bold(family, face) == pair.bold && isSlanted(family, face) == pair.italic) {
                found << pair;
                break;
            }
    return found;
}

void FontChooser::refillStyles() {
    const QListWidgetItem *family = m_families->currentItem();
    m_familyStyles = family ? realStyles(family->text()) : QList<Style>{};
    // Signals stay blocked while the rows are rebuilt, so clearing and refilling run no handler
    // midway through.
    const QSignalBlocker block(m_styles);
    m_styles->clear();
    for (const Style &s : m_familyStyles) m_styles->addItem(s.caption);
}

QFont FontChooser::selectedFont() const {
    // Starting from the initial font keeps whatever the lists do not choose. The face is set only
    // when its name differs by more than letter case, so the initial family's own spelling stays.
    // The style row is checked against m_familyStyles, and with no row (-1) the initial bold and
    // italic stay.
    QFont font = m_initial;
    if (const QListWidgetItem *family = m_families->currentItem())
        if (family->text().compare(font.family(), Qt::CaseInsensitive) != 0) font.setFamilies({family->text()});
    const int style = m_styles->currentRow();
    if (style >= 0 && style < m_familyStyles.size()) {
        font.setBold(m_familyStyles.at(style).bold);
        font.setItalic(m_familyStyles.at(style).italic);
    }
    if (const QListWidgetItem *size = m_sizes->currentItem()) font.setPointSize(size->text().toInt());
    return font;
}

QStringList FontChooser::families() const {
    QStringList out;
    for (int i = 0; i < m_families->count(); ++i) out << m_families->item(i)->text();
    return out;
}

QStringList FontChooser::styles() const {
    QStringList out;
    for (const Style &s : m_familyStyles) out << s.caption;
    return out;
}

QList<int> FontChooser::sizes() const {
    QList<int> out;
    for (int i = 0; i < m_sizes->count(); ++i) out << m_sizes->item(i)->text().toInt();
    return out;
}

void FontChooser::selectFamily(const QString &family) {
    // MatchFixedString matches the whole name without regard to case, as selectedFont compares it.
    const QList<QListWidgetItem *> match = m_families->findItems(family, Qt::MatchFixedString);
    if (!match.isEmpty()) m_families->setCurrentItem(match.constFirst());
    else refillStyles(); // a face that is not offered: its styles stay empty
}

void FontChooser::selectStyle(bool bold, bool italic) {
    for (int i = 0; i < m_familyStyles.size(); ++i)
        if (m_familyStyles.at(i).bold == bold && m_familyStyles.at(i).italic == italic) {
            m_styles->setCurrentRow(i);
            return;
        }
    // The face lacks that style: its regular one, else its first.
    if (!m_familyStyles.isEmpty()) m_styles->setCurrentRow(0);
}

void FontChooser::selectSize(int points) {
    // A size with no row, such as one outside the range, leaves the selected size as it was.
    const QList<QListWidgetItem *> match = m_sizes->findItems(QString::number(points), Qt::MatchExactly);
    if (!match.isEmpty()) m_sizes->setCurrentItem(match.constFirst());
}

void FontChooser::updateSample() { m_sample->setFont(selectedFont()); }

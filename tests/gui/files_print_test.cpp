// Printing (Ctrl+T) through the test double's PDF printer, checked with the
// poppler tools: one empty line first, the text box's face, always black,
// lines never wrapped, new pages as needed.

#include "FilesFixture.h"

#include "files/Printing.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Skips when any of the three poppler tools is missing; the fixed DejaVu Sans 12 pt face gives the
// PDF a known font name and known line heights.
class PrintTest : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        for (const char *tool : {"pdftotext", "pdffonts", "pdftoppm"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(12);
        form->textBox->setFont(font);
    }

    QString pdf() const { return doc("print.pdf"); }

    // Prints `t` through Vy&tlačiť into the PDF file.
    void print(const std::string &t) {
        // The old PDF is removed first, so the check below proves this click wrote it; printToPdf
        // is reset afterwards, so later clicks no longer print to the file.
        QFile::remove(pdf());
        setText(t);
        platform.printToPdf = pdf();
        form->click(m().mnuPrint);
        platform.printToPdf.reset();
        ASSERT_TRUE(QFileInfo(pdf()).isFile());
    }

    // Runs the program and returns its standard output; a run that does not end within 20 seconds
    // gives "<no answer>", which fails the comparisons instead of hanging the test.
    static QString tool(const char *program, QStringList arguments) {
        QProcess p;
        p.start(QString::fromLatin1(program), arguments);
        if (!p.waitForFinished(20000)) return QStringLiteral("<no answer>");
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString layoutText() const { return tool("pdftotext", {QStringLiteral("-layout"), pdf(), QStringLiteral("-")}); }
    // pdftotext ends every page with a form feed.
    static int pages(const QString &layout) { return static_cast<int>(layout.count(QLatin1Char('\f'))); }
    // The top of the first word on the first page, in points.
    double firstWordTop() const {
        // -bbox writes an HTML list of word boxes and -l 1 stops after the first page; the first
        // word's yMin is taken, and -1 when no word is found fails the position checks.
        const QString html = tool("pdftotext", {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"),
                                                pdf(), QStringLiteral("-")});
        const auto match = QRegularExpression(QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\"")).match(html);
        return match.hasMatch() ? match.captured(1).toDouble() : -1;
    }
    // The non-empty lines of the text, trimmed.
    static QStringList textLines(const QString &layout) {
        QStringList out;
        // Form feeds split too, so a page end never joins two lines; blank lines, the printed
        // empty first line among them, are dropped.
        for (const QString &line : layout.split(QRegularExpression(QStringLiteral("[\n\f]"))))
            if (!line.trimmed().isEmpty()) out << line.trimmed();
        return out;
    }
    QStringList textLines() const { return textLines(layoutText()); }
};

TEST_F(PrintTest, TheTextFollowsOneEmptyLine) {
    print(s("Prvý riadok\r\nDruhý riadok"));
    const QString layout = layoutText();
    EXPECT_EQ(textLines(layout), (QStringList{QStringLiteral("Prvý riadok"), QStringLiteral("Druhý riadok")}));
    EXPECT_EQ(pages(layout), 1);

    // Where the first line would stand without the empty line: the top of
    // the printable area, plus the empty line in the printer's own font.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const double top = printer.pageLayout().paintRect(QPageLayout::Point).top();
    // Device units become points through 72 / resolution: at 1200 dpi a line spacing of 200 units
    // is 12 points.
    const double toPoints = 72.0 / printer.resolution();
    // The empty line is measured in a default QFont, the text lines in the text box's face.
    const double emptyLine = QFontMetricsF(QFont(), &printer).lineSpacing() * toPoints;
    const double textLine = QFontMetricsF(form->textBox->font(), &printer).lineSpacing() * toPoints;
    const double y = firstWordTop();
    // The first word must start at least nine tenths of the empty line below the printable top,
    // and above where a second text line would start.
    EXPECT_GE(y, top + 0.9 * emptyLine);
    EXPECT_LT(y, top + emptyLine + textLine);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PrintTest, ABoldItalicTextBoxPrintsBoldItalicAndColouredTextPrintsBlack) {
    QFont font = form->textBox->font();
    font.setBold(true);
    font.setItalic(true);
    form->textBox->setFont(font);
    QPalette red = form->textBox->palette();
    red.setColor(QPalette::Text, Qt::red);
    form->textBox->setPalette(red);
    // Forty wide W and M glyphs on two lines give plenty of dark pixels to count.
    print(std::string(40, 'W') + "\r\n" + std::string(40, 'M'));

    const QString fonts = tool("pdffonts", {pdf()});
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans-BoldOblique"))) << fonts.toStdString();

    const QString png = doc("page");
    // -singlefile names the image without a page number, so ".png" is added to the given base
    // name.
    tool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                      pdf(), png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A grey pixel has red, green and blue nearly equal: pure red 255,0,0 would give 255 +
            // 255 = 510, far over 12.
            EXPECT_LE(std::abs(c.red() - c.green()) + std::abs(c.red() - c.blue()), 12) << x << "," << y;
            if (c.lightness() < 100) ++dark;
            // Stops at the first failing pixel instead of reporting every one.
            if (::testing::Test::HasFailure()) return;
        }
    // More than 50 pixels darker than lightness 100 show that text was drawn, so a blank page
    // cannot pass.
    EXPECT_GT(dark, 50);
}

TEST_F(PrintTest, ALongTextGoesOnToFurtherPages) {
    std::string t;
    for (int n = 1; n <= 200; ++n) t += "riadok " + std::to_string(n) + (n < 200 ? "\r\n" : "");
    print(t);
    const QString layout = layoutText();
    EXPECT_GE(pages(layout), 2);
    QStringList expected;
    for (int n = 1; n <= 200; ++n) expected << QStringLiteral("riadok %1").arg(n);
    // All 200 lines must come in order across the pages, none lost or doubled at a page break.
    EXPECT_EQ(textLines(layout), expected);
}

TEST_F(PrintTest, ALineWiderThanThePageIsCutNotWrapped) {
    std::string t;
    // 300 words of five characters, w100 to w399, make one line of 1500 characters; a wrap would
    // add lines, so exactly two lines prove it was cut.
    for (int n = 100; n < 400; ++n) {
        t += 'w';
        t += std::to_string(n);
        t += ' ';
    }
    print(t + "\r\nkoniec");
    const QString layout = layoutText();
    EXPECT_EQ(pages(layout), 1);
    const QStringList lines = textLines(layout);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("w100 w101 w102")));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("w399")));
    EXPECT_EQ(lines[1], QStringLiteral("koniec"));
}

TEST_F(PrintTest, LoneLineEndsStayWithinTheirLine) {
    // Only CR LF ends a line: the lone LF and CR stay inside the first line, which starts with a
    // and ends with c.
    print("a\nb\rc\r\nd");
    const QStringList lines = textLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QLatin1Char('a')));
    EXPECT_TRUE(lines[0].endsWith(QLatin1Char('c')));
    EXPECT_EQ(lines[1], QStringLiteral("d"));
}

TEST_F(PrintTest, AnEmptyTextPrintsOnePage) {
    print("");
    const QString layout = layoutText();
    EXPECT_EQ(pages(layout), 1);
    EXPECT_TRUE(textLines(layout).isEmpty());
}

TEST_F(PrintTest, CancelPrintsNothingAndSaysNothing) {
    setText("text");
    // With printAnswer false the print dialog is cancelled: it is shown once, and neither a PDF
    // nor a message follows.
    platform.printAnswer = false;
    form->click(m().mnuPrint);
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(PrintTest, APrinterThatCannotStartGetsTheWarning) {
    setText("text");
    // A PDF path in a folder that does not exist makes the printer fail to start.
    platform.printToPdf = doc("missing/print.pdf");
    form->click(m().mnuPrint);
    expectLastMessage("Nemáš pripojenú tlačiareň k počítaču alebo ju nemáš nainštalovanú!", MessageIcon::Warning,
                      "Nemáš tlačiareň");
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(PrintTest, CtrlTPrintsAndTheProcedurePrintsAnyText) {
    showActive();
    platform.printToPdf = pdf();
    setText(s("z klávesnice"));
    QTest::keyClick(form->textBox, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_EQ(textLines(), QStringList{QStringLiteral("z klávesnice")});

    // The ASCII table window prints its own text in its own font the same way.
    QFile::remove(pdf());
    // printToPdf stays set from above, so printText, given the platform, the text and a face,
    // writes the same PDF.
    printText(platform, s("Tabuľka"), form->textBox->font());
    EXPECT_EQ(textLines(), QStringList{QStringLiteral("Tabuľka")});
}

} // namespace

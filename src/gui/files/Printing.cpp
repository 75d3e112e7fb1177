#include "files/Printing.h"

#include "textbox/TextBox.h"
#include "platform/Platform.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

namespace {

// The print face: the text box font's name, size, bold and italic, nothing else.
QFont printFont(const QFont &source) {
    QFont font(source.family());
    if (source.pointSizeF() > 0)
        font.setPointSizeF(source.pointSizeF());
    else if (source.pixelSize() > 0)
        font.setPointSizeF(source.pixelSize() * 72.0 / 96.0);
    font.setBold(source.bold());
    font.setItalic(source.italic());
    return font;
}

void warnNoPrinter(Platform &platform) {
    platform.messageBox(QStringLiteral("Nemáš pripojenú tlačiareň k počítaču alebo ju nemáš nainštalovanú!"),
                        MessageIcon::Warning, QStringLiteral("Nemáš tlačiareň"));
}

} // namespace

void printText(Platform &platform, const std::string &text, const QFont &font) {
    QPrinter printer(QPrinter::HighResolution);
    if (!platform.printDialog(printer)) return;
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer)) return warnNoPrinter(platform);

    // The page's printable area; a line wider than it is cut at its edge.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    painter.setClipRect(page);

    // One empty line in the printer's own font, so the text starts on the second line.
    qreal y = painter.fontMetrics().lineSpacing();

    painter.setPen(Qt::black);
    painter.setFont(printFont(font));
    const qreal lineHeight = painter.fontMetrics().lineSpacing();
    constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
    // Lines end at CR LF; a lone CR or LF and the other control codes print
    // as the text box shows them, as small symbols within the line.
    const QStringList lines = TextBox::toDisplay(text).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (y > 0 && y + lineHeight > page.height()) {
            // A printer that cannot go on keeps what it has; nothing more is said.
            if (!printer.newPage()) break;
            y = 0;
        }
        if (!line.isEmpty()) painter.drawText(QRectF(0, y, 1e7, lineHeight), kFlags, line);
        y += lineHeight;
    }
    painter.end();
}

void printTextBox(Platform &platform, const TextBox &source) { printText(platform, source.text(), source.font()); }

#include "platform/FileDialogColumns.h"

#include "platform/SlovakFileColumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

enum Column { Name, Size, Type, Modified, Columns };

// The widest text each column can be given before the folder is read.
std::array<QStringList, Columns> knownTexts(const QFileDialog &dialog) {
    std::array<QStringList, Columns> texts;
    // Just below each unit's next step: "1 023 bajtov", "1 023,9 KB", ...
    for (qint64 unit = 1; unit <= (qint64(1) << 50); unit <<= 10)
        texts[Size] << SlovakFileColumns::sizeText(unit * 1023 + (unit - 1));
    // Two-digit days, months and hours.
    const int year = QDate::currentDate().year();
    texts[Modified] << SlovakFileColumns::timeText(QDateTime(QDate(year, 12, 28), QTime(22, 58)));
    // The types the filters name, and a folder's.
    texts[Type] << QStringLiteral("Priečinok");
    static const QRegularExpression extension(QStringLiteral("\\*\\.([^\\s;*()]+)"));
    const QMimeDatabase types;
    for (const QString &filter : dialog.nameFilters())
        for (const auto &match : extension.globalMatch(filter))
            texts[Type] << SlovakFileColumns::typeName(
                types.mimeTypeForFile(QStringLiteral("a.") + match.captured(1), QMimeDatabase::MatchExtension));
    return texts;
}

// A cell's width for this text, as the view's items lay it out: the text
// and a margin on each side.
int cellWidth(const QTreeView &view, const QString &text) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return view.fontMetrics().horizontalAdvance(text) + 2 * margin + 2;
}

// Widens the dialog so that the view shows every column whole, as far as
// the screen allows; never narrows it.
void widenFor(QFileDialog &dialog, const QTreeView &view) {
    int columns = 0;
    for (int c = 0; c < view.header()->count(); ++c)
        if (!view.header()->isSectionHidden(c)) columns += view.header()->sectionSize(c);
    const int beside = dialog.width() - view.viewport()->width();
    const int scrollBar = view.verticalScrollBar()->isVisible() ? 0 : view.verticalScrollBar()->sizeHint().width();
    int wanted = beside + columns + scrollBar;
    if (const QScreen *screen = dialog.screen()) wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
    if (wanted > dialog.width()) dialog.resize(wanted, dialog.height());
}

} // namespace

void fitFileColumns(QFileDialog &dialog) {
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view) return;
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    const auto texts = knownTexts(dialog);
    for (int c = Size; c < Columns; ++c) {
        int width = header->sectionSizeHint(c);
        for (const QString &text : texts[static_cast<std::size_t>(c)]) width = std::max(width, cellWidth(*view, text));
        if (width > header->sectionSize(c)) header->resizeSection(c, width);
    }
    // Where the dialog stands before it is shown decides how much room the
    // view has: its layout laid out at the dialog's size.
    dialog.ensurePolished();
    if (dialog.layout()) dialog.layout()->activate();
    widenFor(dialog, *view);

    // Once the folder is read: what its names and types need. Its rows come
    // in batches; they are measured once a batch is in.
    auto *files = dialog.findChild<QFileSystemModel *>();
    if (!files) return;
    auto *settle = new QTimer(view);
    settle->setSingleShot(true);
    settle->setInterval(20);
    bool first = true;
    QObject::connect(settle, &QTimer::timeout, view, [&dialog, view, first]() mutable {
        QHeaderView *columns = view->header();
        const QAbstractItemView *items = view; // QTreeView hides what its base offers
        for (int c = Name; c < Columns; ++c) {
            const int width = std::max(items->sizeHintForColumn(c), columns->sectionSizeHint(c));
            if (width > columns->sectionSize(c)) columns->resizeSection(c, width);
        }
        // The dialog grows for the folder it opens in; later the user sizes it.
        if (first) widenFor(dialog, *view);
        first = false;
    });
    const auto measure = [settle] { settle->start(); };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, settle, measure);
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, settle, measure);
}

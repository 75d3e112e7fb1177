#include "desktop/FileArrivals.h"

#include "window/MainWindow.h"
#include "textbox/TextBox.h"
#include "coding/CodingState.h"
#include "files/FileOpening.h"
#include "files/FileRefusals.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// The local files a drag carries; empty for anything else (text, web
// addresses), which the text box then takes as it always does.
QStringList localFiles(const QMimeData *data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile()) return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace

FileArrivals::FileArrivals(const AppContext &context, FileOpening &opening)
    : QObject(&context.form), m_ctx(context), m_opening(opening) {
    // Files dropped anywhere on the window, the text box included, come in
    // as files instead of their addresses being typed into the text.
    m_ctx.form.setAcceptDrops(true);
    m_ctx.form.installEventFilter(this);
    m_ctx.form.textBox->viewport()->installEventFilter(this);
}

bool FileArrivals::filesMayComeIn() const {
    const CodingState &coding = m_ctx.coding;
    return !coding.autoCoding() && (!coding.encoded() || coding.typingAllowed());
}

void FileArrivals::bringIn(const QStringList &paths) {
    if (paths.isEmpty()) return;
    m_waiting << paths;
    bringInNow();
}

void FileArrivals::bringInNow() {
    if (m_waiting.isEmpty()) return;
    // Files handed over while a message or dialog waits for the user are
    // taken when it is closed: a command does not start inside another.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(250, this, &FileArrivals::bringInNow);
        return;
    }
    const QStringList paths = std::exchange(m_waiting, {});
    if (!filesMayComeIn()) {
        m_ctx.platform.messageBox(
            QStringLiteral("Súbor teraz nie je možné otvoriť, lebo text je zakódovaný alebo sa kóduje pri písaní: ") +
                fileNameList(paths),
            MessageIcon::Information, QStringLiteral("Súbor nebol otvorený"));
        return;
    }
    // The files that are refused are told together once all are in.
    FileRefusals refusals;
    m_opening.openFile(paths.first(), &refusals);
    for (qsizetype i = 1; i < paths.size(); ++i) m_opening.addFile(paths.at(i), &refusals);
    refusals.tell(m_ctx.platform);
}

bool FileArrivals::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (localFiles(drag->mimeData()).isEmpty()) break;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = localFiles(drop->mimeData());
        if (files.isEmpty()) break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // After the drag has ended: a message of the command must not run
        // inside the drag's own event handling.
        QTimer::singleShot(0, this, [this, files] { bringIn(files); });
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

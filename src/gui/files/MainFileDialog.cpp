#include "files/MainFileDialog.h"

#include "files/FileHistory.h"

#include <QDir>
#include <QFileInfo>

namespace cmm {

namespace {
FileDialogRequest request(const FileHistory &files, const QString &title) {
    FileDialogRequest r;
    r.title = title;
    r.filter = textFilter();
    r.fileName = files.dialogFileName();
    const QString folder = files.lastFile().isEmpty() ? QString() : QFileInfo(files.lastFile()).absolutePath();
    r.directory = !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
    return r;
}
} // namespace

QString textFilter() {
    return QStringLiteral("Textové súbory (*.txt)|*.txt|Informačné súbory (*.nfo)|*.nfo|Záznamové súbory (*.log)|*.log|"
                          "Diz. súbory (*.diz)|*.diz|Konfiguračné súbory (*.ini)|*.ini|"
                          "Informácie o inštalácii (*.inf)|*.inf|Súbory Zakrutnika (*.kod)|*.kod|"
                          "Všetky súbory (*)|*");
}

FileDialogRequest openRequest(const FileHistory &files, const QString &title) {
    FileDialogRequest r = request(files, title);
    r.mustExist = true;
    r.hideReadOnly = true;
    return r;
}

FileDialogRequest saveRequest(const FileHistory &files, const QString &title) {
    FileDialogRequest r = request(files, title);
    r.askBeforeOverwrite = true;
    return r;
}

} // namespace cmm

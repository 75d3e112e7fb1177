#include "dialogs/Help.h"

#include "platform/Platform.h"

#include <QFileInfo>
#include <QUrl>

bool LaunchHTMLHelp(Platform &platform, const QString &helpFile) {
    const QFileInfo file(helpFile);
    if (!file.isFile()) return false;
    return platform.openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

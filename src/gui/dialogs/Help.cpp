/*
 * Tells apart a missing help file, one the platform opened, and one no viewer could open.
 */
#include "dialogs/Help.h"

#include "platform/Platform.h"

#include <QFileInfo>
#include <QUrl>

HelpLaunch LaunchHTMLHelp(Platform &platform, const QString &helpFile) {
    const QFileInfo file(helpFile);
    if (!file.isFile()) return HelpLaunch::NoFile;
    return platform.openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? HelpLaunch::Opened : HelpLaunch::NoViewer;
}

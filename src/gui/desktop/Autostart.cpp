#include "desktop/Autostart.h"

#include "window/MainWindow.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

Autostart::Autostart(const AppContext &context) : QObject(&context.form), m_ctx(context) {
    m_ctx.form.onClick(m_ctx.form.menus.mnuSpust, [this] { mnuSpust_Click(); });
}

void Autostart::mnuSpust_Click() {
    QAction *item = m_ctx.form.menus.mnuSpust;
    if (item->isChecked()) {
        item->setChecked(false);
        DelSetting();
        m_ctx.settings.save(setting::Kor, 0);
    } else {
        item->setChecked(true);
        SaveString();
        m_ctx.settings.save(setting::Kor, 1);
    }
}

QString Autostart::entryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/Zakrutnik.desktop");
}

QString Autostart::execArgument(const QString &program) {
    // Quoted, with the characters that are special inside quotes escaped by
    // a backslash; a percent sign doubled so it is no field code.
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // The line is a string value as well, whose own escapes come on top.
    return stringValue(quoted);
}

QString Autostart::stringValue(const QString &text) {
    QString value;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n')) value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r')) value += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t')) value += QStringLiteral("\\t");
        else value += c;
    }
    return value;
}

QByteArray Autostart::entryText(const QString &program) {
    // TryExec: once the program is gone (its package removed, its folder
    // deleted) the session passes the entry over instead of failing to start
    // a missing program at every logon.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Zakrutnik\n"
                                        "Comment=Encode and decode texts\n"
                                        "Comment[sk]=Kódovanie a dekódovanie textov\n"
                                        "TryExec=") +
                         stringValue(program) + QStringLiteral("\nExec=") + execArgument(program) +
                         QStringLiteral("\n"
                                        "Icon=zakrutnik\n"
                                        "Terminal=false\n");
    return text.toUtf8();
}

bool Autostart::SaveString() {
    const QString path = entryPath();
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = entryText(QCoreApplication::applicationFilePath());
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Autostart::DelSetting() {
    const QString path = entryPath();
    return !QFileInfo::exists(path) || QFile::remove(path);
}

#pragma once

#include "CodingFixture.h"

#include <QDir>

// A loaded main window with a folder for the user's files and the file
// commands run with a scripted dialog answer.
class FilesFixture : public CodingFixture {
protected:
    void SetUp() override {
        CodingFixture::SetUp();
        QDir().mkpath(docs());
    }

    QString docs() const { return temp.filePath(QStringLiteral("docs")); }
    QString doc(const char *name) const { return docs() + QLatin1Char('/') + QString::fromUtf8(name); }

    // The command with this answer queued for its file dialog (nothing: Cancel).
    void run(QAction *item, std::optional<QString> answer) {
        platform.fileAnswers.push_back(std::move(answer));
        form->click(item);
    }
    void open(const QString &path) { run(m().mnuOpen, path); }
    void add(const QString &path) { run(m().mnuPaste, path); }
    void saveAs(std::optional<QString> path) { run(m().mnuSaveAs, std::move(path)); }
    // Save, answering its dialog with `path` if it asks.
    void save(const QString &path = {}) {
        platform.fileAnswers.clear();
        if (!path.isEmpty()) platform.fileAnswers.push_back(path);
        form->click(m().mnuSave);
        platform.fileAnswers.clear();
    }

    QString lastFileLine() const { return form->lastFileLine->text(); }
    static QString lineFor(const QString &path, int kilobytes) {
        return QStringLiteral("Posledný súbor: ") + path + QStringLiteral(" (%1 kB)").arg(kilobytes);
    }

    // Every code from 0 to 255 once, in order.
    static std::string everyCode() {
        std::string all;
        for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
        return all;
    }
};

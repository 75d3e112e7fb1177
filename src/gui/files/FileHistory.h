#pragma once

#include "core/file_replacement.h"
#include "core/text_file_form.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

// The files the main text was last read from and written to, and what they
// hold: the form the text is saved in, and the text a file holds.
class FileHistory : public QObject {
    Q_OBJECT
public:
    // `saveTarget`: the file that Save writes without asking; empty for none.
    const QString &saveTarget() const { return m_saveTarget; }
    void setSaveTarget(const QString &path) {
        m_saveTarget = path;
        m_saveTargetStamp.reset();
    }
    // The save target as the program last wrote it: another program has
    // changed it since when its stamp differs.
    const std::optional<zk::files::FileStamp> &saveTargetStamp() const { return m_saveTargetStamp; }
    void setSaveTargetStamp(const std::optional<zk::files::FileStamp> &stamp) { m_saveTargetStamp = stamp; }

    // The last opened, added and saved file; nothing while there is none.
    const std::optional<QString> &lastOpened() const { return m_lastOpened; }
    const std::optional<QString> &lastAdded() const { return m_lastAdded; }
    const std::optional<QString> &lastSaved() const { return m_lastSaved; }
    void setOpened(const QString &path) { m_lastOpened = path; }
    void setAdded(const QString &path) { m_lastAdded = path; }
    void setSaved(const QString &path) { m_lastSaved = path; }
    void forgetPaths() { m_lastOpened.reset(); m_lastAdded.reset(); m_lastSaved.reset(); }

    // The file the last-file line names: the last one opened, added or
    // saved; empty while there is none.
    const QString &lastFile() const { return m_lastFile; }
    void setLastFile(const QString &path) { m_lastFile = path; }

    // The main file dialog (`Cmm`) keeps its file name between uses: the
    // save commands leave the chosen name in it, Open and Add clear it.
    const QString &dialogFileName() const { return m_dialogFileName; }
    void setDialogFileName(const QString &name) { m_dialogFileName = name; }

    // The form the text of the box is saved in (its character set and line
    // ends), and the form a new text gets.
    const zk::textfile::Form &form() const { return m_form; }
    void setForm(const zk::textfile::Form &form) {
        if (form == m_form) return;
        m_form = form;
        Q_EMIT formChanged();
    }
    const zk::textfile::Form &newTextForm() const { return m_newTextForm; }
    void setNewTextForm(const zk::textfile::Form &form) { m_newTextForm = form; }

    // The text as a file holds it, or as the program put it in the box; the
    // box holds text that is in no file when it differs. An empty box holds
    // nothing to lose.
    void setHeld(const std::string &text) {
        m_held = text;
        Q_EMIT heldChanged();
    }
    // The user's changes are in no file, whatever the box holds now.
    void forgetHeld() {
        m_held.reset();
        Q_EMIT heldChanged();
    }
    bool unsaved(const std::string &current) const { return !current.empty() && (!m_held || *m_held != current); }
    // The box's text was replaced by its coded or decoded form: a text that
    // was in a file counts as still being in it.
    void carryHeld(bool wasUnsaved, const std::string &current) {
        if (wasUnsaved) forgetHeld();
        else setHeld(current);
    }

Q_SIGNALS:
    void formChanged();
    // What a file holds changed (saved, opened, or forgotten).
    void heldChanged();

private:
    QString m_saveTarget;
    std::optional<zk::files::FileStamp> m_saveTargetStamp;
    std::optional<QString> m_lastOpened, m_lastAdded, m_lastSaved;
    QString m_lastFile;
    QString m_dialogFileName;
    zk::textfile::Form m_form = zk::textfile::kLinuxText;
    zk::textfile::Form m_newTextForm = zk::textfile::kLinuxText;
    std::optional<std::string> m_held = std::string();
};

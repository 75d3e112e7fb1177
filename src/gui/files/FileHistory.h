#pragma once

#include <QString>

// The files the main text was last read from and written to.
class FileHistory {
public:
    // `subor`: the file that Save writes without asking; empty for none.
    const QString &subor() const { return m_subor; }
    void setSubor(const QString &path) { m_subor = path; }

    // `cesta1`, `cesta2`, `cesta3`: the last opened, added and saved file,
    // "0" while there is none.
    const QString &cesta1() const { return m_cesta1; }
    const QString &cesta2() const { return m_cesta2; }
    const QString &cesta3() const { return m_cesta3; }
    void setOpened(const QString &path) { m_cesta1 = path; }
    void setAdded(const QString &path) { m_cesta2 = path; }
    void setSaved(const QString &path) { m_cesta3 = path; }
    void forgetPaths() { m_cesta1 = m_cesta2 = m_cesta3 = kNone; }

    static bool isNone(const QString &path) { return path == kNone; }

    // The file the last-file line names: the last one opened, added or
    // saved; empty while there is none.
    const QString &lastFile() const { return m_lastFile; }
    void setLastFile(const QString &path) { m_lastFile = path; }

    // The main file dialog (`Cmm`) keeps its file name between uses: the
    // save commands leave the chosen name in it, Open and Add clear it.
    const QString &dialogFileName() const { return m_dialogFileName; }
    void setDialogFileName(const QString &name) { m_dialogFileName = name; }

private:
    static inline const QString kNone = QStringLiteral("0");
    QString m_subor;
    QString m_cesta1 = kNone, m_cesta2 = kNone, m_cesta3 = kNone;
    QString m_lastFile;
    QString m_dialogFileName;
};

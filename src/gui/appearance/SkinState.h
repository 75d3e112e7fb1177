#pragma once

#include "appearance/SkinPicture.h"
#include "appearance/SkinPreload.h"
#include "appearance/SkinTable.h"

#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

// The skin in force: its picture's file name and its eleven colours, which
// the auxiliary windows take when they open, and the decoded picture, which
// every window that shows it shares.
class SkinState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // `skin`: "/Skin1.skn" .. "/Skin9.skn", after the program's folder;
    // empty while no skin has been chosen.
    const QString &skin() const { return m_skin; }
    // The picture's bare file name, "Skin1.skn" .. "Skin9.skn", as the
    // missing-file messages name it.
    QString pictureFileName() const { return m_skin.mid(1); }
    // The skin whose picture is being loaded, before it is applied, or the
    // skin in force again when that picture is missing.
    void setSkinFile(const QString &skin) { m_skin = skin; }

    // The skin's colours (farba_textu .. farba_line2); all 0 before the first skin.
    const SkinColors &colors() const { return m_colors; }
    // The picture of the skin in force, decoded once; null before the first skin.
    const QPixmap &picture() const { return m_picture; }

    // A skin's picture file, decoded for `shown` (see SkinPicture::load);
    // start-up may have decoded it already on a second thread (preloadPicture).
    SkinPicture loadPicture(const QString &path, QSize shown) {
        if (std::optional<SkinPicture> ready = m_preload.take(path, shown)) return *std::move(ready);
        return SkinPicture::load(path, shown);
    }
    void preloadPicture(const QString &path, QSize shown) { m_preload.start(path, shown); }

    // Skin `colors` with `picture` is in force now.
    void apply(const SkinColors &colors, const QPixmap &picture) {
        m_colors = colors;
        m_picture = picture;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    QString m_skin;
    SkinColors m_colors{};
    QPixmap m_picture;
    SkinPreload m_preload;
};

#pragma once

#include "appearance/SkinPicture.h"

#include <QSize>
#include <QString>

#include <future>
#include <optional>

// The stored skin's picture, decoded on a second thread while start-up builds
// the window, so that the skin command at the end of start-up finds it ready
// instead of decoding the file then. Taken once; a picture asked for by
// another path or size is decoded as usual.
class SkinPreload {
public:
    SkinPreload() = default;
    SkinPreload(const SkinPreload &) = delete;
    SkinPreload &operator=(const SkinPreload &) = delete;

    void start(const QString &path, QSize shown);
    // The picture of `path` decoded for `shown`, when that is what was
    // started; waits for it if need be. Nothing otherwise, and after the first taking.
    std::optional<SkinPicture> take(const QString &path, QSize shown);

private:
    QString m_path;
    QSize m_shown;
    // From std::async: going away, it waits for a decoding still under way.
    std::future<SkinPicture::Decoded> m_decoded;
};

/*
 * Runs one SkinPicture::decode on its own thread and hands the result out once, only to a caller
 * asking for the same path and size.
 */
#include "appearance/SkinPreload.h"

void SkinPreload::start(const QString &path, QSize shown) {
    if (m_decoded.valid()) return;
    m_path = path;
    m_shown = shown;
    m_decoded = std::async(std::launch::async, [path, shown] { return SkinPicture::decode(path, shown); });
}

std::optional<SkinPicture> SkinPreload::take(const QString &path, QSize shown) {
    if (!m_decoded.valid()) return std::nullopt;
    const SkinPicture::Decoded decoded = m_decoded.get(); // the future is spent either way
    // On a mismatch the result is already spent, so the caller decodes afresh.
    if (path != m_path || shown != m_shown) return std::nullopt;
    return SkinPicture::fromDecoded(decoded);
}

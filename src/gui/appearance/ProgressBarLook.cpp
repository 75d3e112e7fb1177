#include "appearance/ProgressBarLook.h"

#include <QProgressBar>
#include <QVariant>

namespace progress_bar_look {

namespace {
constexpr const char *kProperty = "segmented";

// Qt's styles draw one smooth chunk; blocks come from a chunk of fixed width
// with a gap around it. Both looks share the frame so switching moves nothing.
const QString kFrame = QStringLiteral("QProgressBar { border: 1px solid palette(mid); background: palette(base); }");
const QString kSegmented = kFrame + QStringLiteral(" QProgressBar::chunk { background: palette(highlight);"
                                                   " width: 6px; margin: 1px; }");
const QString kSmooth = kFrame + QStringLiteral(" QProgressBar::chunk { background: palette(highlight); }");
} // namespace

void setSegmented(QProgressBar &bar, bool segmented) {
    bar.setProperty(kProperty, segmented);
    bar.setStyleSheet(segmented ? kSegmented : kSmooth);
}

bool isSegmented(const QProgressBar &bar) { return bar.property(kProperty).toBool(); }

} // namespace progress_bar_look

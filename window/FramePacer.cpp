// Frames paced by the screen's refresh rate, with the toolkit's own update() and one precise timer.
#include "FramePacer.h"

#include <QScreen>
#include <QWidget>

namespace {
// Where the screen reports no refresh rate, or a nonsensical one.
constexpr qreal FallbackRefreshHz = 60;
}

FramePacer::FramePacer(QWidget& window) : m_window(window)
{
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { drawFrame(); });
}

// One rectangle around all that changed, not each change's own: through a clip of several rectangles
// Qt 6.4.2 paints a press about three times slower than the few extra pixels cost. This can go once
// `make bench` shows a press painted through each change's own rectangle no slower.
void FramePacer::markChanged(const QRect& pixels) { m_unpainted |= pixels; }

// A flood of presses would otherwise cost a whole paint each, far more often than any screen
// shows a frame; the rules have run already, only the drawing waits. A change after a quiet frame
// is drawn by the toolkit's next pass; within a frame of the last drawing it waits for the rest of
// that frame, together with whatever else changes meanwhile. A sweep tick is drawn at once even
// mid-flood, so the next one cannot move the hand on before this place has been shown; outside a
// flood it does not start a frame of its own, or a press just after it would wait for nothing.
void FramePacer::schedule(bool sweepMoved)
{
    if (m_unpainted.isEmpty() || (m_frameTimer.isActive() && !sweepMoved))
        return;
    const qint64 waitNs = m_sinceFrame.isValid() ? framePeriodNs() - m_sinceFrame.nsecsElapsed() : 0;
    if (waitNs > 0 && !sweepMoved)
        m_frameTimer.start(int((waitNs + 999999) / 1000000));
    else
        drawFrame(waitNs > 0 || !sweepMoved);
}

void FramePacer::drawFrame(bool startsFrame)
{
    m_frameTimer.stop();
    m_window.update(m_unpainted);
    m_unpainted = QRect();
    if (startsFrame)
        m_sinceFrame.start();
}

qint64 FramePacer::framePeriodNs() const
{
    const qreal hz = m_window.screen() ? m_window.screen()->refreshRate() : 0;
    return qint64(1e9 / (hz >= 1 && hz <= 1000 ? hz : FallbackRefreshHz));
}

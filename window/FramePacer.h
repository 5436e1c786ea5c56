// Drawing at the display's pace: what changed is drawn at once after a quiet frame, and at most once a frame in a flood.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

class FramePacer : public QObject {
public:
    explicit FramePacer(QWidget& window);

    // Pixels to draw with the next frame.
    void markChanged(const QRect& pixels);
    // Asks the toolkit to draw what is marked, now or when the frame under way is over. A moved sweep hand is
    // drawn at once even mid-flood.
    void schedule(bool sweepMoved);

private:
    void drawFrame(bool startsFrame = true);
    qint64 framePeriodNs() const;

    QWidget& m_window;
    // What changed since the last frame, how long ago that was, and the wait for the next.
    QRect m_unpainted;
    QElapsedTimer m_sinceFrame;
    QTimer m_frameTimer;
};

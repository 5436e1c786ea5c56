// The frame pacer alone, on a bare widget: when what changed is handed to the toolkit to draw.
#include "EventCounter.h"
#include "FramePacer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

class FramePacerAlone : public QObject {
    Q_OBJECT

    QWidget m_window;
    EventCounter m_paints{m_window, QEvent::Paint};

    int paintsAfterNextPass()
    {
        QCoreApplication::sendPostedEvents();
        return m_paints.count();
    }

private slots:
    void initTestCase()
    {
        m_window.resize(100, 100);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    void aChangeAfterAQuietFrameIsDrawnByTheNextPassAndTheRestOfItsFrameWaits()
    {
        FramePacer pacer(m_window);
        // A thread held up past the frame, as on a busy machine, rightly draws the next change at once: try again.
        for (int attempt = 0; attempt < 10; ++attempt) {
            QTest::qWait(100);
            const int before = paintsAfterNextPass();
            pacer.markChanged(QRect(0, 0, 10, 10));
            pacer.schedule(false);
            QElapsedTimer sinceFrame;
            sinceFrame.start();
            QCOMPARE(paintsAfterNextPass(), before + 1);
            // Within the frame just drawn: held for its end, with whatever else changes meanwhile.
            pacer.markChanged(QRect(20, 0, 10, 10));
            pacer.schedule(false);
            pacer.markChanged(QRect(40, 0, 10, 10));
            pacer.schedule(false);
            const int withinFrame = paintsAfterNextPass();
            if (sinceFrame.elapsed() >= 8)
                continue;
            QCOMPARE(withinFrame, before + 1);
            QTRY_COMPARE_WITH_TIMEOUT(m_paints.count(), before + 2, 1000);
            QTest::qWait(100);
            QCOMPARE(m_paints.count(), before + 2);
            return;
        }
        QFAIL("held up for half a frame in each of ten tries");
    }

    void aMovedSweepHandIsDrawnAtOnceEvenMidFrame()
    {
        // Held for the frame, the next tick could move the hand on before this place was ever shown.
        FramePacer pacer(m_window);
        QTest::qWait(100);
        pacer.markChanged(QRect(0, 0, 10, 10));
        pacer.schedule(false);
        const int drawn = paintsAfterNextPass();
        pacer.markChanged(QRect(20, 0, 10, 10));
        pacer.schedule(true);
        QCOMPARE(paintsAfterNextPass(), drawn + 1);
    }

    void nothingMarkedDrawsNothing()
    {
        FramePacer pacer(m_window);
        QTest::qWait(100);
        const int before = paintsAfterNextPass();
        pacer.schedule(true);
        QTest::qWait(50);
        QCOMPARE(m_paints.count(), before);
    }
};

QTEST_MAIN(FramePacerAlone)
#include "frame_pacer_test.moc"

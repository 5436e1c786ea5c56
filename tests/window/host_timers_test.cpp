// The host's delivery of the minute and the sweep, with intervals shortened on the timer records.
#include "EventCounter.h"
#include "GameWindow.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
// Times each verdict against a plain precise timer of the minute's length, started once the game has taken the
// round's first press: a thread held up by a busy machine delays both alike, and the wall clock neither. A pause
// between the press and the plain timer's start can only delay the plain timer.
class VerdictClock {
public:
    VerdictClock(Main& window, int minute)
        : m_window(window), m_shows(window.prompt(), QEvent::Show, [this](QEvent&) {
              shownAfter.append(m_sinceFirstPress.elapsed());
              ticks.append(m_window.round().SweepAngle / 0.6);
          })
    {
        QObject::connect(&window.button(), &QPushButton::clicked, &window, [this, minute] {
            if (m_window.round().Pushes == 1)
                QTimer::singleShot(minute, Qt::PreciseTimer, &m_window, [this] { plainAfter.append(m_sinceFirstPress.elapsed()); });
        });
    }

    void startRound()
    {
        m_sinceFirstPress.start();
        m_window.button().click();
    }
    qint64 sinceFirstPress() const { return m_sinceFirstPress.elapsed(); }

    QList<qint64> shownAfter;
    QList<qint64> plainAfter;
    QList<double> ticks;

private:
    Main& m_window;
    QElapsedTimer m_sinceFirstPress;
    EventCounter m_shows;
};
}

class HostTimers : public QObject {
    Q_OBJECT

private slots:
    void nothingMovesBeforeTheFirstPress()
    {
        Main window;
        QVERIFY(showAndWait(window, {.minute = 50, .tick = 5}));
        QTest::qWait(120);
        QCOMPARE(window.round().SweepAngle, 0.0);
        QVERIFY(!window.prompt().isVisible());
    }

    void theRoundEndsOneMinuteIntervalAfterTheFirstPress()
    {
        Main window;
        QVERIFY(showAndWait(window, {.minute = 400, .tick = 20}));
        VerdictClock clock(window, 400);
        PromptAnswerer answerer(window);
        clock.startRound();
        QTest::qWait(150);
        window.button().click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, 1, 2000);
        QTRY_COMPARE(clock.plainAfter.size(), 1);
        qInfo("a 400 ms minute ended %lld ms after its first press, a plain timer after %lld ms", clock.shownAfter[0], clock.plainAfter[0]);
        QVERIFY2(clock.shownAfter[0] >= 400, qPrintable(QString::number(clock.shownAfter[0])));
        // A second press that restarted the clock would add the 150 ms between the two.
        QVERIFY2(clock.shownAfter[0] <= clock.plainAfter[0] + 100, qPrintable(QString::number(clock.shownAfter[0] - clock.plainAfter[0])));
        QCOMPARE(window.round().Pushes, 0);
        QCOMPARE(window.round().BestPushes, 2);
    }

    void noTickReachesTheRulesWhileTheVerdictIsOpen()
    {
        // The sweep must stop with the clock; a tick in the box's event loop would turn the hand.
        Main window;
        QVERIFY(showAndWait(window, {.minute = 100, .tick = 5}));
        PromptAnswerer answerer(window);
        double angleAtPrompt = -1;
        double angleLater = -2;
        answerer.whileShown = [&] {
            angleAtPrompt = window.round().SweepAngle;
            QTest::qWait(60);
            angleLater = window.round().SweepAngle;
            QVERIFY(!window.button().isEnabled());
        };
        window.button().click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, 1, 2000);
        QVERIFY(angleAtPrompt > 0);
        QCOMPARE(angleLater, angleAtPrompt);
    }

    void eachRoundGetsAFullMinuteOfTicksFromAFreshStart()
    {
        // Timers left running or not restarted between rounds would shorten or lengthen the second round.
        Main window;
        QVERIFY(showAndWait(window, {.minute = 300, .tick = 10}));
        VerdictClock clock(window, 300);
        PromptAnswerer answerer(window);
        for (int round = 1; round <= 2; ++round) {
            QTest::qWait(50);
            clock.startRound();
            QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, round, 2000);
            QTRY_COMPARE(clock.plainAfter.size(), round);
        }
        for (int round = 0; round < 2; ++round) {
            qInfo("round %d of 300 ms: verdict after %lld ms (a plain timer after %lld) and %.1f ticks", round + 1,
                  clock.shownAfter[round], clock.plainAfter[round], clock.ticks[round]);
            // A busy machine drops the 10 ms ticks it could not deliver in time, as the game means to (a run beside a
            // build saw 25 of 30); a tick timer not restarted gives none, an angle not reset twice as many.
            QVERIFY2(clock.ticks[round] >= 1 && clock.ticks[round] < 30.5, qPrintable(QString::number(clock.ticks[round])));
            // An old clock left running ends the round early, a clock not restarted never.
            QVERIFY2(clock.shownAfter[round] >= 300, qPrintable(QString::number(clock.shownAfter[round])));
            QVERIFY2(clock.shownAfter[round] <= clock.plainAfter[round] + 100,
                     qPrintable(QString::number(clock.shownAfter[round] - clock.plainAfter[round])));
        }
        QCOMPARE(window.round().SweepAngle, 0.0);
        QVERIFY(window.button().isEnabled());
    }

    void theDesignMinuteEndsOnTimeWithTheSweepHandAtTheTop()
    {
        // A coarse timer would end the round up to half a second off, a minute counted in ticks later still.
        Main window;
        QVERIFY(showAndWait(window));
        VerdictClock clock(window, 60000);
        PromptAnswerer answerer(window);
        clock.startRound();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.shown, 1, 65000);
        QTRY_COMPARE(clock.plainAfter.size(), 1);
        const qint64 shownAfter = clock.shownAfter[0];
        const double ticks = clock.ticks[0];
        qInfo("verdict shown %lld ms after the first press, a plain 60 s timer fired after %lld ms; %.1f sweep ticks",
              shownAfter, clock.plainAfter[0], ticks);
        QVERIFY2(shownAfter >= 60000, qPrintable(QString::number(shownAfter)));
        // The box takes a few milliseconds to show, more beside a busy suite under a sanitizer.
        QVERIFY2(shownAfter <= clock.plainAfter[0] + 40, qPrintable(QString::number(shownAfter - clock.plainAfter[0])));
        // A tick that falls due while the thread is held up longer than a tick is dropped, as the game means to;
        // on a machine busy with the rest of the suite one or two are. A wrong interval or start misses more.
        QVERIFY2(qRound(ticks) >= 598 && qRound(ticks) <= 600, qPrintable(QString::number(ticks)));
        if (qRound(ticks) == 600)
            QCOMPARE(window.board().Timor.X2, 1500.0f);
    }

    void closingTheWindowDuringARoundAsksNothing()
    {
        auto* window = new Main;
        window->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(showAndWait(*window, {.minute = 200, .tick = 5}));
        QPointer<Main> alive(window);
        window->button().click();
        window->close();
        QTRY_VERIFY(alive.isNull());
        QTest::qWait(300);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(HostTimers)
#include "host_timers_test.moc"

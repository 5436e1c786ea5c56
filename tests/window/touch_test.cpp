// Playing on a touch screen: every finger's tap counts once, through the toolkit's own touch path.
#include "GameWindow.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>

#include <set>
#include <vector>

namespace {
// One frame of the touch screen: the fingers that land on the button and those that lift from it; every other finger
// down rests where it is.
struct Frame {
    std::vector<int> land;
    std::vector<int> lift;
};

// Two thumbs that overlap: the next lands before the last lifts. With fresh ids every landing is a new finger, as X11
// numbers them, and the finger resting always comes first in the event; otherwise the two thumbs keep their ids.
std::vector<Frame> overlappingThumbs(int taps, bool freshIds)
{
    int resting = 0, landing = 1;
    std::vector<Frame> frames{{{resting}, {}}};
    for (int tap = 1; tap < taps; ++tap) {
        frames.push_back({{landing}, {}});
        frames.push_back({{}, {resting}});
        const int lifted = resting;
        resting = landing;
        landing = freshIds ? landing + 1 : lifted;
    }
    frames.push_back({{}, {resting}});
    return frames;
}

std::vector<Frame> repeated(int times, const std::vector<Frame>& frames)
{
    std::vector<Frame> all;
    for (int time = 0; time < times; ++time)
        all.insert(all.end(), frames.begin(), frames.end());
    return all;
}

QPoint buttonCentre(Main& window) { return window.button().rect().center(); }
}

Q_DECLARE_METATYPE(std::vector<Frame>)

class Touch : public QObject {
    Q_OBJECT

    QPointingDevice* m_screen = QTest::createTouchDevice();

    void play(Main& window, const std::vector<Frame>& frames)
    {
        std::set<int> down;
        for (const Frame& frame : frames) {
            auto touch = QTest::touchEvent(&window, m_screen, false);
            for (int id : down)
                touch.stationary(id);
            for (int id : frame.land)
                touch.press(id, buttonCentre(window), &window.button());
            for (int id : frame.lift)
                touch.release(id, buttonCentre(window), &window.button());
            touch.commit();
            down.insert(frame.land.begin(), frame.land.end());
            for (int id : frame.lift)
                down.erase(id);
        }
    }

    void tap(Main& window, int id = 0) { play(window, {{{id}, {}}, {{}, {id}}}); }

private slots:
    void everyFingersTapCountsOnce_data()
    {
        QTest::addColumn<std::vector<Frame>>("frames");
        QTest::newRow("one finger") << repeated(100, {{{0}, {}}, {{}, {0}}});
        QTest::newRow("two fingers taking turns") << repeated(50, {{{0}, {}}, {{}, {0}}, {{1}, {}}, {{}, {1}}});
        QTest::newRow("two thumbs overlapping, each keeping its id") << overlappingThumbs(100, false);
        QTest::newRow("two thumbs overlapping, a new id each landing") << overlappingThumbs(100, true);
        QTest::newRow("two fingers landing and lifting together") << repeated(50, {{{0, 1}, {}}, {{}, {0, 1}}});
    }

    void everyFingersTapCountsOnce()
    {
        // The toolkit makes mouse clicks from one finger at a time: overlapping thumbs lose every other tap, and a
        // finger resting on the button blocks all the others'; a finger also counted as its mouse click counts twice.
        QFETCH(std::vector<Frame>, frames);
        Main window;
        QVERIFY(showAndWait(window, {.minute = AnHour}));
        play(window, frames);
        QCOMPARE(window.round().Pushes, 100);
        QVERIFY(!window.button().isDown());
    }

    void aFingerThatDoesNotLiftOnTheEnabledButtonCountsNothing()
    {
        Main window;
        QVERIFY(showAndWait(window, {.minute = AnHour}));
        // Slid off the button before lifting.
        QTest::touchEvent(&window, m_screen).press(0, buttonCentre(window), &window.button());
        QTest::touchEvent(&window, m_screen).move(0, QPoint(150, 100), &window);
        QTest::touchEvent(&window, m_screen).release(0, QPoint(150, 100), &window);
        // Taken away by the window system, as by a gesture of the desktop.
        QTest::touchEvent(&window, m_screen).press(1, buttonCentre(window), &window.button());
        QTouchEvent cancel(QEvent::TouchCancel, m_screen);
        QApplication::sendEvent(&window.button(), &cancel);
        // Landed while the button could not be pressed, or lifted while it cannot.
        window.button().setEnabled(false);
        tap(window, 2);
        QTest::touchEvent(&window, m_screen).press(3, buttonCentre(window), &window.button());
        window.button().setEnabled(true);
        QTest::touchEvent(&window, m_screen).release(3, buttonCentre(window), &window.button());
        QTest::touchEvent(&window, m_screen).press(4, buttonCentre(window), &window.button());
        window.button().setEnabled(false);
        QTest::touchEvent(&window, m_screen).release(4, buttonCentre(window), &window.button());
        window.button().setEnabled(true);
        QCOMPARE(window.round().Pushes, 0);
        tap(window, 5);
        QCOMPARE(window.round().Pushes, 1);
    }

    void aMouseClickMadeFromAFingerIsNotAPressOfItsOwn()
    {
        // The X server makes pointer events from a touch screen for programs that do not take touch; they come marked.
        Main window;
        QVERIFY(showAndWait(window, {.minute = AnHour}));
        tap(window);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF at = buttonCentre(window);
            QMouseEvent made(type, at, window.button().mapTo(&window, at), window.button().mapToGlobal(at), Qt::LeftButton,
                             type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                             Qt::MouseEventSynthesizedBySystem);
            QApplication::sendEvent(&window.button(), &made);
        }
        QCOMPARE(window.round().Pushes, 1);
        // A mouse's own click still counts.
        QTest::mouseClick(&window.button(), Qt::LeftButton);
        QCOMPARE(window.round().Pushes, 2);
    }
};

QTEST_MAIN(Touch)
#include "touch_test.moc"

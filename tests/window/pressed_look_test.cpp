// The button's pressed look alone: drawn by the next pass, not inside the press, and the press still works.
#include "EventCounter.h"
#include "PressedLookDeferral.h"

#include <QPushButton>
#include <QTest>

class PressedLook : public QObject {
    Q_OBJECT

private slots:
    void aPressPaintsNothingInsideItselfAndTheNextPassShowsItDown_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("mouse") << false;
        QTest::newRow("space") << true;
    }

    void aPressPaintsNothingInsideItselfAndTheNextPassShowsItDown()
    {
        // Painted inside the press, the look holds back the release already waiting behind it.
        QFETCH(bool, byKey);
        QPushButton button(QStringLiteral("Click Me"));
        PressedLookDeferral deferral(button);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] { ++clicks; });
        EventCounter paints(button, QEvent::Paint);
        if (byKey)
            QTest::keyPress(&button, Qt::Key_Space);
        else
            QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(paints.count(), 0);
        QVERIFY(button.isDown());
        QTRY_VERIFY(paints.count() > 0);
        if (byKey)
            QTest::keyRelease(&button, Qt::Key_Space);
        else
            QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(!button.isDown());
    }
};

QTEST_MAIN(PressedLook)
#include "pressed_look_test.moc"

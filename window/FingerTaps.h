// Fingers on a touch screen: every finger that lands on the button and lifts on it is one tap.
#pragma once

#include <QObject>
#include <QSet>

class QAbstractButton;
class QMouseEvent;

// Qt 6.4.2 makes mouse events from one finger at a time, so a thumb resting on the button blocks
// every other thumb's tap; this takes the touch points themselves, each by its own id, and lets no
// mouse event made from a finger press the button a second time. The toolkit's mouse events from touch
// could serve again only if they came for every finger.
class FingerTaps : public QObject {
    Q_OBJECT
public:
    explicit FingerTaps(QAbstractButton& button);

signals:
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeTouch(const QEvent& event);
    bool onButton(const QPointF& position) const;
    static bool madeFromFinger(const QMouseEvent& event);

    QAbstractButton& m_button;
    // The fingers that landed on the button while it could be pressed, and are still down.
    QSet<int> m_landed;
};

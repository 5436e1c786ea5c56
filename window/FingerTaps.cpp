// Touch points to taps: landed on the enabled button and lifted on it, once a finger.
#include "FingerTaps.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTouchEvent>

FingerTaps::FingerTaps(QAbstractButton& button) : m_button(button)
{
    m_button.setAttribute(Qt::WA_AcceptTouchEvents);
    m_button.installEventFilter(this);
}

bool FingerTaps::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        takeTouch(*event);
        // Taken, so the toolkit makes no mouse events of it.
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return madeFromFinger(static_cast<const QMouseEvent&>(*event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

void FingerTaps::takeTouch(const QEvent& event)
{
    if (event.type() == QEvent::TouchCancel) {
        m_landed.clear();
    } else {
        for (const QEventPoint& point : static_cast<const QTouchEvent&>(event).points()) {
            if (point.state() == QEventPoint::Pressed && m_button.isEnabled() && onButton(point.position()))
                m_landed.insert(point.id());
            else if (point.state() == QEventPoint::Released && m_landed.remove(point.id()) && m_button.isEnabled() && onButton(point.position()))
                emit tapped();
        }
    }
    m_button.setDown(!m_landed.isEmpty());
}

// What the window system or the toolkit made from a finger, which has been counted as a tap. A pen's
// mouse events are made by the toolkit too, and are presses of their own.
bool FingerTaps::madeFromFinger(const QMouseEvent& event)
{
    const QPointingDevice* device = event.pointingDevice();
    return event.source() == Qt::MouseEventSynthesizedBySystem || (device && device->type() == QInputDevice::DeviceType::TouchScreen);
}

bool FingerTaps::onButton(const QPointF& position) const { return m_button.rect().contains(position.toPoint()); }

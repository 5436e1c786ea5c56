// The press handed to the button with its updates held, so its repaint() becomes an update().
#include "PressedLookDeferral.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

PressedLookDeferral::PressedLookDeferral(QAbstractButton& button) : m_button(button) { m_button.installEventFilter(this); }

// Qt 6.4.2's QAbstractButton paints its pressed look at once, with repaint() inside the press; the
// release that makes the click, often already waiting, would wait behind that paint. Left to the
// next pass instead, the pressed look goes out with the click's own frame, or on its own if no
// release has come. Can go once a button's press no longer paints synchronously.
bool PressedLookDeferral::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
    if (watched != &m_button || !press || m_pressing)
        return QObject::eventFilter(watched, event);
    m_pressing = true;
    m_button.setUpdatesEnabled(false);
    QCoreApplication::sendEvent(&m_button, event);
    m_button.setUpdatesEnabled(true);
    m_pressing = false;
    return true;
}

// Holding a window's close or hide until the compositor has answered its last frame.
#pragma once

#include <functional>

class QWidget;

// Qt Wayland 6.4.2 frees the callback of a window's last frame on its event thread, and frees it again on the main
// thread when the window goes down; should the two meet, libwayland aborts the process (KDE bug 450003, fixed in
// qtwayland 6.4.3 and 6.5.0 by "Fix frame sync related to unprotected multithread access"). Where that can happen,
// runs `then` once the callback has been answered and freed, or after a bound if the compositor does not answer (it
// shows the window nowhere), and returns true; elsewhere returns false and leaves `then` alone. It can go once the
// Wayland plugin is 6.4.3 or later and the sway close test passes a few dozen runs with this returning false.
bool holdForLastFrame(QWidget& widget, std::function<void()> then);

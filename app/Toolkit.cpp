// Starting the toolkit. Without a display Qt reports a fatal error and aborts with a core dump;
// a player deserves one line saying what is missing instead.
#include "Toolkit.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>

#include <cstdio>
#include <cstdlib>

namespace {
struct HeldMessage {
    QtMsgType type;
    QString text;
};

QList<HeldMessage>* heldMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

// While the toolkit starts, its complaints are held back: if it fails, only our line is shown. Qt 6.4.2's
// QGuiApplication, finding no platform plugin that can start, reports it through qFatal, which aborts with a core
// dump; there is no bug for it, it is how the toolkit fails. This can go once QApplication can fail without qFatal:
// game.NoDisplayExitsWithOneLineAndStatusTwo then passes with a plain construction.
void holdStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages->append({type, text});
        return;
    }
    std::fputs("tastenrenner: no window system to show the game on; "
               "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to a running desktop session\n",
               stderr);
    std::_Exit(2);
}

// The toolkit's accessibility bridge asks the desktop's session bus for the screen reader's bus.
// Where the session has no bus, libdbus would autolaunch a bus daemon of its own for it, which
// outlives the game; an address that cannot be reached lets the bridge give up quietly instead.
// A desktop that has a bus (by address or at its usual place in the runtime folder) keeps it. Seen with Qt 6.4.2's
// AT-SPI bridge and libdbus 1.14, which autolaunches where X11 is set; it can go once `dbus-launch` no longer
// starts when the game runs on a bare X server without it (strace -f -e trace=execve).
void keepTheToolkitFromLaunchingABus()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// Qt 6.4.2's xcb plugin, when the X server goes away, warns "The X11 connection broke" and calls exit(); the exit
// handlers then touch the dead connection again through Xlib, which now and then prints a second line of its own.
// The toolkit's line is all there is to say, so the game ends right after it, with the toolkit's status. Matching
// the text ties this to that message (qxcbconnection.cpp); it can go once tests/faults/x_server_killed_test.sh
// passes a few dozen runs without it, or must change should that test see the message reworded.
void endOnLostConnection(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    previousHandler(type, context, text);
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fflush(stderr);
        std::_Exit(1);
    }
}

int programArgc = 1;
char* programArgv[] = {nullptr, nullptr};
}

std::unique_ptr<QApplication> startToolkit(const char* programName)
{
    programArgv[0] = const_cast<char*>(programName);
    keepTheToolkitFromLaunchingABus();
    QList<HeldMessage> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(holdStartupMessage);
    auto application = std::make_unique<QApplication>(programArgc, programArgv);
    // Ties the window to its menu entry and icon, on Wayland above all.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tastenrenner.Tastenrenner"));
    qInstallMessageHandler(endOnLostConnection);
    heldMessages = nullptr;
    for (const HeldMessage& message : held)
        qt_message_output(message.type, QMessageLogContext(), message.text);
    return application;
}

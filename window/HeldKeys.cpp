// Detectable auto-repeat on the game's own X connection.
#include "HeldKeys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
// libxcb 1.15's XKB header names a field `explicit`, a keyword of C++, and has no C++ spelling of its
// own; clang warns of the renaming macro that lets C++ read it.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

// Qt 6.4.2's xcb plugin takes a release for a repeat only when the press that follows it, with the
// same server time, is already queued behind it; on a busy machine it often is not, and the release
// clicks the button again (a bare QPushButton counts a held Space two to twenty times under Xvfb).
// Without those releases the button sees presses and one real release, so it clicks once. Can go
// once a held key under a real X server counts once without it.
bool askForHeldKeysWithoutRepeatReleases()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)> xkb(
        xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr),
        &std::free);
    if (!xkb || !xkb->supported)
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const std::unique_ptr<xcb_xkb_per_client_flags_reply_t, decltype(&std::free)> flags(
        xcb_xkb_per_client_flags_reply(connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr),
        &std::free);
    return flags && (flags->value & flag);
}

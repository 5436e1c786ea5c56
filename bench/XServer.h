// The probe's own client of the X server the programs run on: it clicks, watches maps and redraws, and reads pixels.
#pragma once

#include "Controls.h"
#include "ProbeClock.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

struct Seen {
    enum Kind { Nothing, Mapped, Damaged } kind = Nothing;
    xcb_window_t window = 0;
    Clock::time_point at;
};

// Every time it gives is when news reached it.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The next top-level map or redraw of a watched window, or Nothing at the deadline. Redraws already queued
    // behind one are the same news: one read of the screen answers them all, so they are passed over.
    Seen next(Clock::time_point deadline);
    // Lets time pass, with whatever happens on the screen dropped.
    void idleUntil(Clock::time_point deadline);

    std::string title(xcb_window_t window);
    void watchRedraws(xcb_window_t window);
    // Xvfb at depth 24 serves four bytes a pixel, blue first.
    std::vector<std::uint8_t> grab(xcb_window_t window, int x, int y, int width, int height);
    // The dial's probes in one round trip: every request goes out before the first reply is awaited.
    std::vector<Colour> dialPixels(xcb_window_t window);
    Colour pixel(xcb_window_t window, int x, int y) { return rgbOf(grab(window, x, y, 1, 1)); }

    // Where the window's button is on the screen; with no window manager the window stays where it was put.
    void pointAtButton(xcb_window_t window);
    // A left click where the pointer is, sent on at once or left queued for the clicks behind it.
    Clock::time_point click(bool send = true);
    // Returns once the server has handled everything sent before: a click sent before it has been taken in.
    Clock::time_point sync();

private:
    Seen interpret(xcb_generic_event_t* raw);
    void skipRedrawsQueuedBehind();
    std::vector<std::uint8_t> readImage(xcb_get_image_cookie_t cookie);
    static Colour rgbOf(const std::vector<std::uint8_t>& bgrx) { return {bgrx.at(2), bgrx.at(1), bgrx.at(0)}; }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    int m_damageEvent = 0;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> m_held = owned<xcb_generic_event_t>(nullptr);
};

// The probe's X client: XTest clicks out, map and Damage news in, pixels read back with GetImage.
#include "XServer.h"

#include "BoardPoints.h"
#include "XAtom.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <stdexcept>

using namespace std::chrono_literals;

XServer::XServer() : m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection))
        throw std::runtime_error("cannot reach the X server named by DISPLAY");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    if (!xcb_get_extension_data(m_connection, &xcb_test_id)->present ||
        !xcb_get_extension_data(m_connection, &xcb_damage_id)->present)
        throw std::runtime_error("the X server lacks XTEST or DAMAGE");
    m_damageEvent = xcb_get_extension_data(m_connection, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
    m_netWmName = internAtom(m_connection, "_NET_WM_NAME");
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    sync();
}

XServer::~XServer() { xcb_disconnect(m_connection); }

Seen XServer::next(Clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = m_held ? m_held.release() : xcb_poll_for_event(m_connection)) {
            Seen seen = interpret(event);
            if (seen.kind == Seen::Damaged)
                skipRedrawsQueuedBehind();
            if (seen.kind != Seen::Nothing)
                return seen;
            continue;
        }
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("lost the X server");
        const auto left = deadline - Clock::now();
        if (left <= 0s)
            return {Seen::Nothing, 0, Clock::now()};
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ppoll(&fd, 1, &timeout, nullptr);
    }
}

void XServer::idleUntil(Clock::time_point deadline)
{
    while (next(deadline).kind != Seen::Nothing) {
    }
}

std::string XServer::title(xcb_window_t window)
{
    const auto cookie = xcb_get_property(m_connection, 0, window, m_netWmName, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    const auto reply = owned(xcb_get_property_reply(m_connection, cookie, nullptr));
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

void XServer::watchRedraws(xcb_window_t window)
{
    // Every rectangle drawn is reported, with nothing to clear, so no redraw slips by between a report and a read.
    xcb_damage_create(m_connection, xcb_generate_id(m_connection), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(m_connection);
}

std::vector<std::uint8_t> XServer::grab(xcb_window_t window, int x, int y, int width, int height)
{
    return readImage(xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, width, height, ~0u));
}

std::vector<Colour> XServer::dialPixels(xcb_window_t window)
{
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const auto& probe : DialProbes)
        cookies.push_back(xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, probe[0], probe[1], 1, 1, ~0u));
    std::vector<Colour> pixels;
    for (const auto& cookie : cookies)
        pixels.push_back(rgbOf(readImage(cookie)));
    return pixels;
}

void XServer::pointAtButton(xcb_window_t window)
{
    const auto origin = owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, ButtonX, ButtonY), nullptr));
    if (!origin)
        throw std::runtime_error("a window under test vanished");
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, origin->dst_x, origin->dst_y, 0);
    sync();
}

Clock::time_point XServer::click(bool send)
{
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    if (send)
        xcb_flush(m_connection);
    return Clock::now();
}

Clock::time_point XServer::sync()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return Clock::now();
}

Seen XServer::interpret(xcb_generic_event_t* raw)
{
    const auto event = owned(raw);
    const int type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(raw);
        if (map->event == m_root)
            return {Seen::Mapped, map->window, Clock::now()};
    } else if (type == m_damageEvent) {
        return {Seen::Damaged, reinterpret_cast<xcb_damage_notify_event_t*>(raw)->drawable, Clock::now()};
    }
    // Errors land here too: a window read just as its program ended is no news.
    return {};
}

void XServer::skipRedrawsQueuedBehind()
{
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection)) {
        if ((event->response_type & 0x7f) != m_damageEvent) {
            m_held.reset(event);
            return;
        }
        std::free(event);
    }
}

std::vector<std::uint8_t> XServer::readImage(xcb_get_image_cookie_t cookie)
{
    const auto reply = owned(xcb_get_image_reply(m_connection, cookie, nullptr));
    if (!reply)
        throw std::runtime_error("could not read a window under test");
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    return {data, data + xcb_get_image_data_length(reply.get())};
}

// Starts a program and prints the time until it maps its first top-level
// window on the X display, in milliseconds of wall clock, and the CPU time
// the program used by then (user + system), then ends the program.
//
//     map_timer PROGRAM [ARGUMENTS...]
//     -> "<wall ms> <cpu ms>"
//
// The program is watched from outside (a MapNotify on the root window), so it
// needs no hooks of its own.

#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double milliseconds(const timeval &t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_timer PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 1;
    }
    const xcb_setup_t *setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so that the selection holds before the program starts.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("map_timer: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("map_timer: fork");
        return 1;
    }

    double wall = -1;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
        const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
        if (map->override_redirect) continue; // tool tips, menus
        wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        break;
    }
    // Ended at once: its CPU time is what it used to get the window mapped.
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    if (wall < 0) {
        std::fprintf(stderr, "map_timer: the program mapped no window\n");
        return 1;
    }
    std::printf("%.2f %.2f\n", wall, milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime));
    return 0;
}

// Starts a program and reports how long it took from exec to its first mapped top-level window,
// and how much memory it held at that moment:
//   first_map_probe <program> [arguments...]
// prints "<milliseconds> <VmRSS kB> <VmHWM kB>" and ends the program. The probe listens to the
// root window of $DISPLAY before it starts the program, so no map can slip by; on a private X
// server without a window manager the first top-level map is the program's window.
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"), or -1.
long statusKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

struct Connection {
    xcb_connection_t* handle;
    ~Connection() { xcb_disconnect(handle); }
};

bool listenToTopLevelMaps(xcb_connection_t* x) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        x, xcb_change_window_attributes_checked(x, screen->root, XCB_CW_EVENT_MASK, &mask));
    std::free(error);
    return error == nullptr;
}

// Waits until a top-level window is mapped; false when the program ends first, the X connection
// breaks or a minute goes by.
bool waitForFirstMap(xcb_connection_t* x, pid_t child) {
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    for (int slice = 0; slice < 600; ++slice) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        if (xcb_connection_has_error(x) || waitpid(child, nullptr, WNOHANG) != 0)
            return false;
        poll(&connection, 1, 100);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program> [arguments...]\n", argv[0]);
        return 2;
    }
    Connection x{xcb_connect(nullptr, nullptr)};
    if (xcb_connection_has_error(x.handle) || !listenToTopLevelMaps(x.handle)) {
        std::fprintf(stderr, "first_map_probe: cannot listen to the X server\n");
        return 1;
    }
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        close(xcb_get_file_descriptor(x.handle));
        execvp(argv[1], argv + 1);
        std::perror("first_map_probe: exec");
        _exit(127);
    }
    if (child < 0)
        return 1;
    if (!waitForFirstMap(x.handle, child)) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "first_map_probe: no window was mapped\n");
        return 1;
    }
    const double elapsed = nowMs() - start;
    // Stopped first, so the memory read is the memory at the map.
    kill(child, SIGSTOP);
    const long rss = statusKb(child, "VmRSS");
    const long hwm = statusKb(child, "VmHWM");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::printf("%.1f %ld %ld\n", elapsed, rss, hwm);
    return rss < 0 ? 1 : 0;
}

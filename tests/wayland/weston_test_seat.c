// A weston module for tests under the headless back end, which has no input devices and so no
// seat: without one a client gets neither keyboard focus nor a clipboard. This module adds one
// seat with a keyboard and reads key presses, one per line ("key <evdev code>"), from the FIFO
// named by QUILLMARK_WESTON_KEYS, so a script types into the focused window as a user would.
//   weston --backend=headless-backend.so --modules=<path of this module> ...
#include <libweston/libweston.h>
#include <weston/weston.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// Exported by libweston for its back ends, not declared in its installed headers.
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor,
                      const char* name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

struct test_seat {
    struct weston_seat seat;
    int fifo;
    char line[64];
    size_t used;
};

static void press(struct test_seat* test, uint32_t code) {
    struct timespec now;
    weston_compositor_get_time(&now);
    notify_key(&test->seat, &now, code, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
    notify_key(&test->seat, &now, code, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
}

static void run_line(struct test_seat* test, const char* line) {
    unsigned code;
    if (sscanf(line, "key %u", &code) == 1)
        press(test, code);
    else
        weston_log("test seat: unknown command '%s'\n", line);
}

static int on_readable(int fd, uint32_t mask, void* data) {
    struct test_seat* test = data;
    char chunk[64];
    ssize_t got;
    (void)mask;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (chunk[i] == '\n') {
                test->line[test->used] = '\0';
                run_line(test, test->line);
                test->used = 0;
            } else if (test->used + 1 < sizeof test->line) {
                test->line[test->used++] = chunk[i];
            }
        }
    }
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    (void)argc;
    (void)argv;
    const char* path = getenv("QUILLMARK_WESTON_KEYS");
    struct test_seat* test = calloc(1, sizeof *test);
    if (!test)
        return -1;
    weston_seat_init(&test->seat, compositor, "test-seat");
    if (weston_seat_init_keyboard(&test->seat, NULL) < 0)
        return -1;
    if (!path)
        return 0; // a seat without typing: focus and clipboard only
    // Opened for writing too, so that the FIFO never reports an end when a writer closes it.
    test->fifo = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (test->fifo < 0) {
        weston_log("test seat: cannot open %s: %s\n", path, strerror(errno));
        return -1;
    }
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), test->fifo,
                         WL_EVENT_READABLE, on_readable, test);
    return 0;
}

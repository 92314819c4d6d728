/* Starts a program and prints when the X screen is drawn on: the first drawing (the first time
 * anything on the screen is not black) and the last one
 * before the screen stayed still for QUIET_MS, in milliseconds after the exec, then exits and
 * leaves the program running. Saves the screen as it was right after the first drawing (a binary
 * PPM), to see what the first frame shows.
 *
 * Usage: damage-watch QUIET_MS TIMEOUT_MS FIRST.ppm PROGRAM [ARGS...]
 * Output: "pid <pid>", "first <ms>", then "settled <ms>" (or "timeout").
 * With LATE_MS set (e.g. 25) in the environment, the gaps between drawings from SKIP_MS (default
 * 300) after the first drawing until the screen settles are counted too: "frames <n> late <n>
 * longest <ms>", late being the gaps longer than LATE_MS (a frame drawn late). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now_ms(long long start_ns) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return ((long long)t.tv_sec * 1000000000LL + t.tv_nsec - start_ns) / 1e6;
}

/* Saves the screen when anything on it is not black (a window mapped with a black background
 * is not yet a drawing); false when it is all black. */
static int save_if_drawn(Display* display, Window root, const char* path) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height,
                              AllPlanes, ZPixmap);
    if (image == NULL) {
        return 1;
    }
    int drawn = 0;
    for (int y = 0; y < attributes.height && !drawn; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0) {
                drawn = 1;
                break;
            }
        }
    }
    FILE* file = drawn ? fopen(path, "wb") : NULL;
    if (file != NULL) {
        fprintf(file, "P6\n%d %d\n255\n", attributes.width, attributes.height);
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                unsigned long pixel = XGetPixel(image, x, y);
                unsigned char rgb[3] = {(unsigned char)(pixel >> 16), (unsigned char)(pixel >> 8),
                                        (unsigned char)pixel};
                fwrite(rgb, 1, 3, file);
            }
        }
        fclose(file);
    }
    XDestroyImage(image);
    return drawn;
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: damage-watch QUIET_MS TIMEOUT_MS FIRST.ppm PROGRAM [ARGS...]\n");
        return 2;
    }
    double quiet = atof(argv[1]);
    double timeout = atof(argv[2]);
    const char* first_path = argv[3];
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "damage-watch: cannot open the display\n");
        return 1;
    }
    int event_base = 0, error_base = 0;
    if (!XDamageQueryExtension(display, &event_base, &error_base)) {
        fprintf(stderr, "damage-watch: the display has no damage extension\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    XSync(display, False);
    /* Let what a previous program left on screen settle, then start from a clean slate. */
    struct timespec pause = {0, 300 * 1000000L};
    nanosleep(&pause, NULL);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    long long start_ns = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    printf("pid %d\n", (int)pid);
    fflush(stdout);
    double first = -1.0, last = -1.0;
    const char* late_setting = getenv("LATE_MS");
    const char* skip_setting = getenv("SKIP_MS");
    const double late_ms = late_setting != NULL ? atof(late_setting) : 0.0;
    const double skip_ms = skip_setting != NULL ? atof(skip_setting) : 300.0;
    int frames = 0, late = 0;
    double longest = 0.0;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == event_base + XDamageNotify) {
                XDamageSubtract(display, damage, None, None);
                double at = now_ms(start_ns);
                if (first < 0.0 && save_if_drawn(display, root, first_path)) {
                    first = at;
                    printf("first %.0f\n", first);
                    fflush(stdout);
                }
                if (first >= 0.0) {
                    if (late_ms > 0.0 && last - first >= skip_ms) {
                        ++frames;
                        late += at - last > late_ms;
                        longest = at - last > longest ? at - last : longest;
                    }
                    last = at;
                }
            }
        }
        double now = now_ms(start_ns);
        if (first >= 0.0 && now - last >= quiet) {
            printf("settled %.0f\n", last);
            if (late_ms > 0.0) {
                printf("frames %d late %d longest %.0f\n", frames, late, longest);
            }
            return 0;
        }
        if (now >= timeout) {
            printf("timeout\n");
            return 0;
        }
        double wait = first >= 0.0 ? last + quiet - now : timeout - now;
        poll(&fd, 1, wait < 1.0 ? 1 : (int)wait);
    }
}

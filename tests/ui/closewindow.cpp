// Asks the top-level windows whose title begins with the given text to close,
// as a window manager's close button does (WM_DELETE_WINDOW), so that a
// program started under a bare X server can be ended the way a user ends it.
// With --find it only looks for such a window, shown.
// usage: closewindow [--find] TITLE-PREFIX; exit code 0 when at least one
// was found (and asked).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string windowTitle(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format,
                           &count, &after, &data) == Success && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

bool isViewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The number of windows found; each one is asked to close, or with findOnly
// only counted when shown.
int closeMatching(Display* display, Window parent, const char* prefix, bool findOnly)
{
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count))
        return 0;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    int found = 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (windowTitle(display, children[i]).rfind(prefix, 0) != 0)
            continue;
        if (findOnly) {
            found += isViewable(display, children[i]) ? 1 : 0;
            continue;
        }
        ++found;
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, children[i], False, NoEventMask, &event);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool findOnly = argc == 3 && std::strcmp(argv[1], "--find") == 0;
    if (argc != 2 && !findOnly) {
        std::fprintf(stderr, "usage: closewindow [--find] TITLE-PREFIX\n");
        return 2;
    }
    const char* prefix = argv[argc - 1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "closewindow: no display\n");
        return 2;
    }
    const int found = closeMatching(display, DefaultRootWindow(display), prefix, findOnly);
    XFlush(display);
    XCloseDisplay(display);
    if (found == 0 && !findOnly)
        std::fprintf(stderr, "closewindow: no window titled \"%s...\"\n", prefix);
    return found > 0 ? 0 : 1;
}

// Asks the top-level windows whose title begins with the given text to close,
// as a window manager's close button does (WM_DELETE_WINDOW), so that a
// program started under a bare X server can be ended the way a user ends it.
// usage: closewindow TITLE-PREFIX; exit code 0 when at least one was asked.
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

int closeMatching(Display* display, Window parent, const char* prefix)
{
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count))
        return 0;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    int asked = 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (windowTitle(display, children[i]).rfind(prefix, 0) != 0)
            continue;
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, children[i], False, NoEventMask, &event);
        ++asked;
    }
    if (children)
        XFree(children);
    return asked;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: closewindow TITLE-PREFIX\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "closewindow: no display\n");
        return 2;
    }
    const int asked = closeMatching(display, DefaultRootWindow(display), argv[1]);
    XFlush(display);
    XCloseDisplay(display);
    if (asked == 0)
        std::fprintf(stderr, "closewindow: no window titled \"%s...\"\n", argv[1]);
    return asked > 0 ? 0 : 1;
}

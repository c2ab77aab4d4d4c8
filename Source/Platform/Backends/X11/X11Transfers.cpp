#include "Platform/Backends/X11/X11Transfers.h"

#include <X11/Xatom.h>

#include <poll.h>

namespace Platform::X11 {

namespace {

constexpr long kPropertyLongs = (256 << 10) / 4;

// The property's whole value, deleted.
bool ReadProperty(Display* display, Window window, Atom property, Atom& type, int& format,
                  std::vector<BYTE>& data, std::size_t most)
{
    data.clear();
    long offset = 0;
    for (;;) {
        unsigned char* bytes = nullptr;
        unsigned long count = 0;
        unsigned long after = 0;
        if (XGetWindowProperty(display, window, property, offset, kPropertyLongs, False, AnyPropertyType, &type,
                               &format, &count, &after, &bytes) != Success)
            return false;
        const std::size_t unit = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
        const bool fits = type != None && data.size() + count * unit <= most;
        if (fits && bytes != nullptr)
            data.insert(data.end(), bytes, bytes + count * unit);
        if (bytes != nullptr)
            XFree(bytes);
        if (!fits || after == 0) {
            XDeleteProperty(display, window, property);
            return fits;
        }
        offset += static_cast<long>(count * static_cast<unsigned long>(format) / 32);
    }
}

} // namespace

bool ReadSelection(Display* display, Window window, Atom selection, Atom target, Atom property, Time time,
                   const CEventWait& wait, std::vector<BYTE>& data, Atom& type, std::size_t most)
{
    data.clear();
    XDeleteProperty(display, window, property);
    XConvertSelection(display, selection, target, property, window, time);
    XFlush(display);
    XEvent event;
    const bool answered = wait(
        [&](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == window && e.xselection.selection == selection &&
                   e.xselection.target == target;
        },
        event, kOwnerAnswerTime);
    int format = 0;
    if (!answered || event.xselection.property == None ||
        !ReadProperty(display, window, property, type, format, data, most))
        return false;
    if (type != XInternAtom(display, "INCR", False))
        return true;
    // The owner sends pieces, each a new value of the property that we delete; the empty one
    // ends the data.
    data.clear();
    for (;;) {
        const auto newValue = [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == window && e.xproperty.atom == property &&
                   e.xproperty.state == PropertyNewValue;
        };
        std::vector<BYTE> piece;
        if (!wait(newValue, event, kOwnerAnswerTime) ||
            !ReadProperty(display, window, property, type, format, piece, most) || data.size() + piece.size() > most)
            return false;
        if (piece.empty())
            return true;
        data.insert(data.end(), piece.begin(), piece.end());
    }
}

CEventWait MakeQueuedEventWait(Display* display)
{
    return [display](const std::function<bool(const XEvent&)>& match, XEvent& event, std::chrono::milliseconds limit) {
        struct CMatch {
            const std::function<bool(const XEvent&)>* match;
        } context{&match};
        const auto predicate = [](Display*, XEvent* candidate, XPointer argument) -> Bool {
            return (*reinterpret_cast<CMatch*>(argument)->match)(*candidate) ? True : False;
        };
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (XCheckIfEvent(display, &event, predicate, reinterpret_cast<XPointer>(&context)))
                return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(std::min<long long>(left.count(), 10)) + 1);
        }
    };
}

} // namespace Platform::X11

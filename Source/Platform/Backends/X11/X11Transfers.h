#pragma once

#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <vector>

// Reading a selection from its owner, as the clipboard and drops both do: the owner puts the
// data on a property of our window, in one piece or, when large, in INCR pieces.
namespace Platform::X11 {

inline constexpr std::size_t kMostTransferBytes = 64u << 20;
inline constexpr std::chrono::milliseconds kOwnerAnswerTime{1000};

// Waits until an event matches (true, the event taken) or the time is out; the events it
// passes over are the waiter's to handle or keep.
using CEventWait = std::function<bool(const std::function<bool(const XEvent&)>& match, XEvent& event,
                                      std::chrono::milliseconds limit)>;

// Asks the selection's owner for the target on the window's property (which must select
// PropertyChangeMask) and reads it whole: data of format 8 (or the client library's longs for
// format 32) and its type. False when the owner refuses, does not answer within a second (a
// piece too), or sends more than `most` bytes.
bool ReadSelection(Display* display, Window window, Atom selection, Atom target, Atom property, Time time,
                   const CEventWait& wait, std::vector<BYTE>& data, Atom& type,
                   std::size_t most = kMostTransferBytes);

// A wait that leaves every other event queued for the connection's own reading: for reads made
// while that reading is handling an event.
CEventWait MakeQueuedEventWait(Display* display);

} // namespace Platform::X11

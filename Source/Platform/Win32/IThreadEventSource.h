#pragma once

// Input of a thread that does not come through its message queue: a display connection. The
// thread's pump reads it first; before the thread waits for messages it flushes what it drew,
// then waits for the queue and the source's descriptor together.
namespace Platform {

class IThreadEventSource {
public:
    // Turns what arrived into the layer's input, without blocking.
    virtual void ReadEvents() = 0;
    // Brings what the thread changed and drew to the display. True when events wait already
    // in the source's own buffer, where the descriptor no longer shows them.
    virtual bool Flush() = 0;
    // Becomes readable when something arrives.
    virtual int GetDescriptor() const = 0;
    virtual ~IThreadEventSource() = default;
};

// For the calling thread; null detaches. The source must stay until it is detached.
void SetThreadEventSource(IThreadEventSource* source);

// Whether the module goes (the process's exit): a thread with a source that comes back to its
// queue from then on waits there for good, never calling its source's library again, whose own
// finalisation at the exit's end frees what such calls use. A thread that waits for one of those
// waits only a moment then.
bool HaveThreadEventSourcesEnded();

} // namespace Platform

#include "Platform/Win32/ModalLoops.h"

namespace Platform {

namespace {

// A plain pointer, with nothing to destroy at the thread's end.
thread_local IModalLoopListener* threadListener = nullptr;

} // namespace

void SetThreadModalLoopListener(IModalLoopListener* listener)
{
    threadListener = listener;
}

CModalLoop::CModalLoop(HWND window) : m_window(window), m_listener(threadListener)
{
    if (m_listener != nullptr)
        m_listener->OnModalLoopBegun(*this);
}

CModalLoop::~CModalLoop()
{
    if (m_listener != nullptr)
        m_listener->OnModalLoopEnded(*this);
}

} // namespace Platform

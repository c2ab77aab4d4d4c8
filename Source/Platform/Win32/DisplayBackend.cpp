/*
 * Keeps the process's current display back-end and passes window events and host window requests
 * on to it. Each call looks the back-end up afresh, so a newly set one takes effect from the next
 * call; without one, requests answer null or false and notifications do nothing.
 */
#include "Platform/Win32/DisplayBackend.h"

#include "Platform/Win32/WindowInternals.h"

#include <atomic>

namespace Platform {

namespace {

// Neither pointer owns its back-end. They are atomic because windows on any thread read them.
std::atomic<IDisplayBackend*> installedBackend{nullptr};
std::atomic<IDisplayBackend*> defaultBackend{nullptr};

} // namespace

void SetDisplayBackend(IDisplayBackend* backend)
{
    installedBackend.store(backend);
}

void RegisterDefaultDisplayBackend(IDisplayBackend* backend)
{
    defaultBackend.store(backend);
}

IDisplayBackend* GetDisplayBackend()
{
    // Loaded once into a local, so that the pointer tested is the one returned even when another
    // thread sets a new one in between.
    IDisplayBackend* installed = installedBackend.load();
    return installed != nullptr ? installed : defaultBackend.load();
}

HWND AdoptHostWindow(void* hostWindowId)
{
    IDisplayBackend* backend = GetDisplayBackend();
    // A null id is refused here and never reaches the back-end.
    return backend != nullptr && hostWindowId != nullptr ? backend->AdoptHostWindow(hostWindowId) : nullptr;
}

bool IsDisplayReachable()
{
    IDisplayBackend* backend = GetDisplayBackend();
    return backend != nullptr && backend->IsDisplayReachable();
}

void WithdrawFromHostWindow(void* hostWindowId)
{
    IDisplayBackend* backend = GetDisplayBackend();
    if (backend != nullptr && hostWindowId != nullptr)
        backend->WithdrawFromHostWindow(hostWindowId);
}

void ReleaseHostWindow(HWND hwnd)
{
    if (IDisplayBackend* backend = GetDisplayBackend())
        backend->ReleaseHostWindow(hwnd);
}

void* GetNativeWindowId(HWND hwnd)
{
    IDisplayBackend* backend = GetDisplayBackend();
    return backend != nullptr && hwnd != nullptr ? backend->GetNativeWindowId(hwnd) : nullptr;
}

void NotifyWindowChanged(HWND hwnd)
{
    if (IDisplayBackend* backend = GetDisplayBackend())
        backend->OnWindowChanged(hwnd);
}

void NotifyWindowDestroyed(HWND hwnd)
{
    if (IDisplayBackend* backend = GetDisplayBackend())
        backend->OnWindowDestroyed(hwnd);
}

void NotifyPixelsChanged(HWND hwnd, const RECT& rect)
{
    if (IDisplayBackend* backend = GetDisplayBackend())
        backend->OnPixelsChanged(hwnd, rect);
}

} // namespace Platform

#include "Platform/Backends/X11/CX11Clipboard.h"

#include "Platform/Backends/X11/CX11ClipboardConnection.h"
#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/X11Formats.h"
#include "Platform/System/ProcessFork.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace Platform::X11 {

CX11Clipboard& CX11Clipboard::GetInstance()
{
    static CX11Clipboard clipboard;
    static const bool forkHandled = RunAroundFork(nullptr, nullptr, [] { clipboard.ForgetConnectionInChild(); });
    static_cast<void>(forkHandled);
    return clipboard;
}

// The thread traps errors until the destructor has joined it.
CX11Clipboard::CX11Clipboard()
{
    CX11ErrorTrap::PrepareSharedState();
}

// The thread stayed in the parent, and the connection's socket and the wake-up pipe carry the
// parent's traffic: the child never uses or closes them, nor waits in what that thread's jobs
// waited in, and keeps its clipboard in the process. Nothing forgotten is ever destroyed: it may
// be halfway through a change of a thread that is not here.
void CX11Clipboard::ForgetConnectionInChild()
{
    if (m_connection == nullptr)
        return;
    static_cast<void>(m_connection.release());
    new (&m_thread) std::thread();
    new (&m_callMutex) std::mutex();
    new (&m_mutex) std::mutex();
    new (&m_jobMutex) std::mutex();
    new (&m_jobDone) std::condition_variable();
    new (&m_jobs) std::deque<std::function<void(CX11ClipboardConnection&)>>();
}

CX11Clipboard::~CX11Clipboard()
{
    if (!m_thread.joinable())
        return;
    Run([](CX11ClipboardConnection& connection) { connection.HandOver(); });
    {
        std::lock_guard lock(m_jobMutex);
        m_stopping = true;
    }
    const char byte = 0;
    (void)!write(m_wake[1], &byte, 1);
    m_thread.join();
    m_connection.reset();
    close(m_wake[0]);
    close(m_wake[1]);
}

bool CX11Clipboard::IsConnected()
{
    std::call_once(m_connecting, [this] {
        if (pipe(m_wake) != 0)
            return;
        m_connection = CX11ClipboardConnection::Open([this](bool ours) { OnOwnerChanged(ours); });
        if (m_connection == nullptr) {
            close(m_wake[0]);
            close(m_wake[1]);
            return;
        }
        m_thread = std::thread([this] { Loop(); });
    });
    return m_connection != nullptr;
}

void CX11Clipboard::Loop()
{
    SetCurrentThreadName("X11 clipboard");
    for (;;) {
        pollfd descriptors[2] = {{m_connection->GetDescriptor(), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // A second at most, so that stalled transfers are let go.
        poll(descriptors, 2, 1000);
        if ((descriptors[1].revents & POLLIN) != 0) {
            char bytes[64];
            (void)!read(m_wake[0], bytes, sizeof bytes);
        }
        // Requests to windows that went meanwhile fail without ending the program.
        CX11ErrorTrap trap(m_connection->GetDisplay());
        std::unique_lock lock(m_jobMutex);
        while (!m_jobs.empty()) {
            auto job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job(*m_connection);
            lock.lock();
            ++m_jobsDone;
            m_jobDone.notify_all();
        }
        if (m_stopping)
            return;
        lock.unlock();
        m_connection->ProcessEvents();
    }
}

void CX11Clipboard::Run(const std::function<void(CX11ClipboardConnection&)>& job)
{
    std::unique_lock lock(m_jobMutex);
    m_jobs.push_back(job);
    const std::uint64_t ticket = ++m_jobsQueued;
    const char byte = 0;
    (void)!write(m_wake[1], &byte, 1);
    m_jobDone.wait(lock, [&] { return m_jobsDone >= ticket; });
}

void CX11Clipboard::OnOwnerChanged(bool ours)
{
    std::lock_guard lock(m_mutex);
    ++m_sequence;
    m_targetsKnown = false;
    if (!ours && m_ours) {
        m_ours = false;
        m_formats.clear();
    }
}

bool CX11Clipboard::IsOpenedByCaller()
{
    if (m_openedBy != GetCurrentThreadId()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

bool CX11Clipboard::Open(HWND owner)
{
    if (!IsConnected())
        return m_inProcess.Open(owner);
    std::lock_guard lock(m_mutex);
    const DWORD self = GetCurrentThreadId();
    if (m_openedBy != 0 && m_openedBy != self) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    m_openedBy = self;
    return true;
}

bool CX11Clipboard::Close()
{
    if (!IsConnected())
        return m_inProcess.Close();
    std::lock_guard lock(m_mutex);
    if (!IsOpenedByCaller())
        return false;
    m_openedBy = 0;
    return true;
}

bool CX11Clipboard::Empty()
{
    if (!IsConnected())
        return m_inProcess.Empty();
    std::lock_guard call(m_callMutex);
    {
        std::lock_guard lock(m_mutex);
        if (!IsOpenedByCaller())
            return false;
    }
    bool owned = false;
    Run([&owned](CX11ClipboardConnection& connection) { owned = connection.Own(); });
    std::lock_guard lock(m_mutex);
    m_formats.clear();
    m_ours = owned;
    ++m_sequence;
    return owned;
}

bool CX11Clipboard::SetData(UINT format, const void* data, std::size_t size)
{
    if (!IsConnected())
        return m_inProcess.SetData(format, data, size);
    std::lock_guard call(m_callMutex);
    std::vector<CFormat> formats;
    {
        std::lock_guard lock(m_mutex);
        if (!IsOpenedByCaller() || format == 0 || (data == nullptr && size != 0))
            return false;
        const auto* bytes = static_cast<const BYTE*>(data);
        auto copy = std::make_shared<const std::vector<BYTE>>(bytes, bytes + size);
        auto found = std::find_if(m_formats.begin(), m_formats.end(), [&](const CFormat& f) { return f.first == format; });
        if (found != m_formats.end())
            found->second = std::move(copy);
        else
            m_formats.emplace_back(format, std::move(copy));
        formats = m_formats;
    }
    bool ours = false;
    // The selection may have gone to another program since: then it is taken again.
    Run([&](CX11ClipboardConnection& connection) {
        ours = connection.IsOwner() || connection.Own();
        connection.Offer(formats);
    });
    std::lock_guard lock(m_mutex);
    m_ours = ours;
    if (!ours)
        m_formats.clear();
    ++m_sequence;
    return ours;
}

std::vector<std::string> CX11Clipboard::OthersTargets()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_targetsKnown)
            return m_targets;
    }
    std::vector<std::string> targets;
    Run([&targets](CX11ClipboardConnection& connection) { connection.ReadTargets(targets); });
    std::lock_guard lock(m_mutex);
    m_targets = targets;
    m_targetsKnown = true;
    return targets;
}

std::shared_ptr<const std::vector<BYTE>> CX11Clipboard::GetData(UINT format)
{
    if (!IsConnected())
        return m_inProcess.GetData(format);
    std::lock_guard call(m_callMutex);
    {
        std::lock_guard lock(m_mutex);
        if (!IsOpenedByCaller())
            return nullptr;
        if (m_ours) {
            for (const CFormat& f : m_formats)
                if (f.first == format)
                    return f.second;
            return nullptr;
        }
    }
    const std::vector<std::string> offered = OthersTargets();
    for (const std::string& target : TargetsOfFormat(format)) {
        if (std::find(offered.begin(), offered.end(), target) == offered.end())
            continue;
        std::vector<BYTE> data;
        bool read = false;
        Run([&](CX11ClipboardConnection& connection) { read = connection.Read(target, data); });
        if (!read)
            return nullptr;
        std::vector<BYTE> imported = ImportData(format, target, data.data(), data.size());
        return imported.empty() ? nullptr : std::make_shared<const std::vector<BYTE>>(std::move(imported));
    }
    return nullptr;
}

bool CX11Clipboard::IsFormatAvailable(UINT format)
{
    if (!IsConnected())
        return m_inProcess.IsFormatAvailable(format);
    std::lock_guard call(m_callMutex);
    {
        std::lock_guard lock(m_mutex);
        if (m_ours)
            return std::any_of(m_formats.begin(), m_formats.end(), [&](const CFormat& f) { return f.first == format; });
    }
    for (const std::string& target : OthersTargets())
        if (FormatOfTarget(target) == format)
            return true;
    return false;
}

UINT CX11Clipboard::EnumFormats(UINT format)
{
    if (!IsConnected())
        return m_inProcess.EnumFormats(format);
    std::lock_guard call(m_callMutex);
    std::vector<UINT> formats;
    bool ours = false;
    {
        std::lock_guard lock(m_mutex);
        if (!IsOpenedByCaller())
            return 0;
        for (const CFormat& f : m_formats)
            formats.push_back(f.first);
        ours = m_ours;
    }
    if (!ours)
        for (const std::string& target : OthersTargets()) {
            const UINT found = FormatOfTarget(target);
            if (found != 0 && std::find(formats.begin(), formats.end(), found) == formats.end())
                formats.push_back(found);
        }
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    auto found = std::find(formats.begin(), formats.end(), format);
    return found == formats.end() || ++found == formats.end() ? 0 : *found;
}

DWORD CX11Clipboard::GetSequenceNumber()
{
    if (!IsConnected())
        return m_inProcess.GetSequenceNumber();
    return m_sequence.load();
}

} // namespace Platform::X11

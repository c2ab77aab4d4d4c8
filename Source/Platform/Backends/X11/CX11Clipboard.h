#pragma once

#include "Platform/DragDrop/CMemoryClipboard.h"
#include "Platform/DragDrop/IClipboardProvider.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Platform::X11 {

class CX11ClipboardConnection;

// The system clipboard under X11: the CLIPBOARD selection, shared with every other program.
// It has a connection and a thread of its own, so that it answers other programs while no
// editor is open. Put on it, the data is ours and others read it from us; otherwise the
// formats and data are read from the selection's owner, its targets asked again after every
// change of owner. When it goes while the selection is ours, a clipboard manager is asked to
// keep the data. Without a display it is a clipboard in the process.
class CX11Clipboard final : public IClipboardProvider {
public:
    // The back-end's clipboard, made the default at its registration.
    static CX11Clipboard& GetInstance();

    CX11Clipboard();
    ~CX11Clipboard() override;
    CX11Clipboard(const CX11Clipboard&) = delete;
    CX11Clipboard& operator=(const CX11Clipboard&) = delete;

    bool Open(HWND owner) override;
    bool Close() override;
    bool Empty() override;
    bool SetData(UINT format, const void* data, std::size_t size) override;
    std::shared_ptr<const std::vector<BYTE>> GetData(UINT format) override;
    bool IsFormatAvailable(UINT format) override;
    UINT EnumFormats(UINT format) override;
    DWORD GetSequenceNumber() override;

private:
    using CFormat = std::pair<UINT, std::shared_ptr<const std::vector<BYTE>>>;

    // Connects at the first use; false when there is no display.
    bool IsConnected();
    // Runs the job on the clipboard's thread and waits for it.
    void Run(const std::function<void(CX11ClipboardConnection&)>& job);
    void Loop();
    void OnOwnerChanged(bool ours);
    bool IsOpenedByCaller();
    // Another owner's targets, asked once after each change.
    std::vector<std::string> OthersTargets();
    // In the child of a fork, which has none of the parent's threads.
    void ForgetConnectionInChild();

    CMemoryClipboard m_inProcess;
    std::once_flag m_connecting;
    std::unique_ptr<CX11ClipboardConnection> m_connection;

    // One call at a time talks to the thread.
    std::mutex m_callMutex;
    // What the calls and the thread share.
    std::mutex m_mutex;
    DWORD m_openedBy = 0;
    bool m_ours = false;
    std::vector<CFormat> m_formats;
    bool m_targetsKnown = false;
    std::vector<std::string> m_targets;
    std::atomic<DWORD> m_sequence{1};

    std::mutex m_jobMutex;
    std::condition_variable m_jobDone;
    std::deque<std::function<void(CX11ClipboardConnection&)>> m_jobs;
    std::uint64_t m_jobsQueued = 0;
    std::uint64_t m_jobsDone = 0;
    bool m_stopping = false;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace Platform::X11

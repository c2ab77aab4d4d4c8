#pragma once

#include "Platform/DragDrop/IClipboardProvider.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace Platform {

// A clipboard kept in the process. Tests can make it look held open by another program.
class CMemoryClipboard final : public IClipboardProvider {
public:
    bool Open(HWND owner) override;
    bool Close() override;
    bool Empty() override;
    bool SetData(UINT format, const void* data, std::size_t size) override;
    std::shared_ptr<const std::vector<BYTE>> GetData(UINT format) override;
    bool IsFormatAvailable(UINT format) override;
    UINT EnumFormats(UINT format) override;
    DWORD GetSequenceNumber() override;

    void SetHeldByOtherProgram(bool held);

private:
    using CFormat = std::pair<UINT, std::shared_ptr<const std::vector<BYTE>>>;

    bool IsOpenedByCaller() const;

    std::mutex m_mutex;
    DWORD m_openedBy = 0;
    bool m_heldByOtherProgram = false;
    std::vector<CFormat> m_formats;
    // Read without the lock: editors poll it on their timers and it is all they read then.
    std::atomic<DWORD> m_sequence{1};
};

} // namespace Platform

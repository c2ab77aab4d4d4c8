#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Core/CEventProvider.h"

#include <atomic>
#include <cstdint>

namespace Zorvik::Graphics {

// The reference-counted record behind every holder of a native handle (bitmaps, shared images,
// cached fonts). The count changes only atomically; the holder whose release brings it to 0
// deletes the handle (when the record owns it) and the record.
class CSharedHandleRecord {
public:
    // Count 1, owning the handle.
    static CSharedHandleRecord* Create(Platform::HGDIOBJ handle);

    // One more holder; the shared event is notified after the count grew.
    void Share();
    void Release();

    Platform::HGDIOBJ GetHandle() const { return m_handle; }
    void SetHandle(Platform::HGDIOBJ handle) { m_handle = handle; }
    // The handle is then never deleted through this record.
    void ClearOwnership() { m_owns = false; }
    // How the last holder deletes an owned handle that is not a drawing object (a cursor);
    // DeleteObject by default.
    void SetDeleter(void (*deleter)(Platform::HGDIOBJ)) { m_deleter = deleter; }
    bool OwnsHandle() const { return m_owns; }
    Core::CEventProvider& GetSharedEvent() { return m_sharedEvent; }
    int GetCount() const { return m_count.load(); }

private:
    explicit CSharedHandleRecord(Platform::HGDIOBJ handle) : m_handle(handle) {}
    ~CSharedHandleRecord() = default;

    bool m_owns = true;
    void (*m_deleter)(Platform::HGDIOBJ) = nullptr;
    Core::CEventProvider m_sharedEvent;
    Platform::HGDIOBJ m_handle;
    std::atomic<std::int32_t> m_count{1};
};

} // namespace Zorvik::Graphics

#include "Platform/DragDrop/CMemoryClipboard.h"

#include "Platform/System/Threads.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"

#include <algorithm>

namespace Platform {

bool CMemoryClipboard::IsOpenedByCaller() const
{
    if (m_openedBy != GetCurrentThreadId()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

bool CMemoryClipboard::Open(HWND)
{
    std::lock_guard lock(m_mutex);
    DWORD self = GetCurrentThreadId();
    if (m_heldByOtherProgram || (m_openedBy != 0 && m_openedBy != self)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    m_openedBy = self;
    return true;
}

bool CMemoryClipboard::Close()
{
    std::lock_guard lock(m_mutex);
    if (!IsOpenedByCaller())
        return false;
    m_openedBy = 0;
    return true;
}

bool CMemoryClipboard::Empty()
{
    std::lock_guard lock(m_mutex);
    if (!IsOpenedByCaller())
        return false;
    m_formats.clear();
    ++m_sequence;
    return true;
}

bool CMemoryClipboard::SetData(UINT format, const void* data, std::size_t size)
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
    ++m_sequence;
    return true;
}

std::shared_ptr<const std::vector<BYTE>> CMemoryClipboard::GetData(UINT format)
{
    std::lock_guard lock(m_mutex);
    if (!IsOpenedByCaller())
        return nullptr;
    for (const CFormat& f : m_formats)
        if (f.first == format)
            return f.second;
    return nullptr;
}

bool CMemoryClipboard::IsFormatAvailable(UINT format)
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_formats.begin(), m_formats.end(), [&](const CFormat& f) { return f.first == format; });
}

UINT CMemoryClipboard::EnumFormats(UINT format)
{
    std::lock_guard lock(m_mutex);
    if (!IsOpenedByCaller())
        return 0;
    if (format == 0)
        return m_formats.empty() ? 0 : m_formats.front().first;
    auto found = std::find_if(m_formats.begin(), m_formats.end(), [&](const CFormat& f) { return f.first == format; });
    if (found == m_formats.end() || ++found == m_formats.end())
        return 0;
    return found->first;
}

DWORD CMemoryClipboard::GetSequenceNumber()
{
    return m_sequence.load(std::memory_order_relaxed);
}

void CMemoryClipboard::SetHeldByOtherProgram(bool held)
{
    std::lock_guard lock(m_mutex);
    m_heldByOtherProgram = held;
}

} // namespace Platform

#pragma once

#include "Platform/Win32/Types.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

// The clipboard of a back-end. Only the thread that opened it may empty it, put data on it,
// read it or list its formats; whether a format is present and the sequence number may be
// asked at any time. Formats keep the order in which they were first put on it.
class IClipboardProvider {
public:
    // Fails while another thread, or another program, holds the clipboard open.
    virtual bool Open(HWND owner) = 0;
    virtual bool Close() = 0;
    virtual bool Empty() = 0;
    virtual bool SetData(UINT format, const void* data, std::size_t size) = 0;
    // The bytes stay valid for the holder even after the clipboard changes.
    virtual std::shared_ptr<const std::vector<BYTE>> GetData(UINT format) = 0;
    virtual bool IsFormatAvailable(UINT format) = 0;
    // The format after the given one (0: the first); 0 after the last.
    virtual UINT EnumFormats(UINT format) = 0;
    // Changes with every change of the content.
    virtual DWORD GetSequenceNumber() = 0;
    virtual ~IClipboardProvider() = default;
};

} // namespace Platform

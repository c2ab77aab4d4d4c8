#pragma once

#include "Zorvik/System/IClipboard.h"

#include "Platform/Win32/Types.h"

#include <cstdint>

namespace Zorvik::System {

// The system clipboard. Openings are counted: an operation inside an opened section (a formats
// iterator alive) makes no system call, and the outermost one tries the system up to 10 times,
// 10 ms apart, while another program holds it. The standard text and file-list formats go by the
// names of Zorvik::Win32; every other name is registered with the system. It belongs to the GUI
// thread.
class CClipboard : public virtual IClipboard {
public:
    CClipboard() = default;
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;
    ~CClipboard() override = default;

    bool Clear() override;
    // Adds the format beside what is there: callers clear first when it shall be the only one.
    bool SetData(const void* data, int size, const char* format) override;
    bool IsFormatAvailable(const char* format) override;
    std::uint32_t GetSequenceNumber() override;
    // The buffer stays valid after the clipboard changes.
    Core::IConstBuffer* GetData(const char* format) override;
    // The iterator keeps the clipboard open until it is deleted.
    Containers::IConstValueIterator<const char*>* BuildFormatsIterator() override;

    // 0 for a null name.
    static Platform::UINT GetFormatNumber(const char* format);
    // The name of a format number into a buffer of 256 characters; empty when it has none.
    static void GetFormatName(Platform::UINT format, char* name);
    static constexpr int FormatNameSize = 256;

    bool Open();
    void Close();

private:
    class CWin32ClipboardFormatsIter;

    std::int32_t m_openCount = 0;
};

// The process's clipboard, created on first use.
IClipboard* GetClipboard();

} // namespace Zorvik::System

/*
 * Reads, writes and lists the formats of the system clipboard by name. An operation such as
 * GetData takes a counted opening through COpening, turns the name into a number with
 * GetFormatNumber and then makes the platform call; the opening goes when it returns.
 * BuildFormatsIterator instead hands its opening to the iterator, which gives it back when
 * deleted. The count they share is a plain integer without a lock.
 */
#include "Zorvik/System/CClipboard.h"

#include "Zorvik/Win32/ClipboardFormatNames.h"

#include "Platform/DragDrop/Clipboard.h"
#include "Platform/System/Clock.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Zorvik::System {

namespace {

// The bytes of one clipboard format; the clipboard may change, the copy held here stays. A
// zero byte follows them: another program's block need not end with one, and its readers take
// text up to its zero.
class CWin32GlobalDataBuffer : public virtual Core::IConstBuffer {
public:
    // The extra element stays zero after the copy: a block of 5 bytes makes 6, of which GetSize
    // reports 5. An empty block still gives a valid pointer to that zero.
    explicit CWin32GlobalDataBuffer(const std::vector<Platform::BYTE>& block) : m_bytes(block.size() + 1, 0)
    {
        std::copy(block.begin(), block.end(), m_bytes.begin());
    }

    const void* GetData() override { return m_bytes.data(); }
    std::size_t GetSize() override { return m_bytes.size() - 1; }

private:
    std::vector<Platform::BYTE> m_bytes;
};

// One successful opening for a scope.
class COpening {
public:
    explicit COpening(CClipboard& clipboard) : m_clipboard(clipboard), m_open(clipboard.Open()) {}
    ~COpening()
    {
        if (m_open)
            m_clipboard.Close();
    }
    // A copy would give back the same opening twice.
    COpening(const COpening&) = delete;
    COpening& operator=(const COpening&) = delete;

    bool IsOpen() const { return m_open; }

private:
    CClipboard& m_clipboard;
    bool m_open;
};

} // namespace

// Format 0 stands for both the end and the place before the first format, so a new iterator is at
// its end until MoveToBegin.
class CClipboard::CWin32ClipboardFormatsIter : public virtual Containers::IConstValueIterator<const char*> {
public:
    // Takes over one opening of the clipboard.
    explicit CWin32ClipboardFormatsIter(CClipboard& clipboard) : m_clipboard(clipboard) {}
    ~CWin32ClipboardFormatsIter() override { m_clipboard.Close(); }

    bool IsAtEnd() const override { return m_format == 0; }
    void MoveToEnd() override
    {
        m_format = 0;
        m_name[0] = 0;
    }
    void MoveToBegin() override
    {
        m_format = 0;
        MoveNext();
    }
    void MoveNext() override
    {
        // Given 0 the system returns the first format, given the last one it returns 0. It needs
        // the clipboard open, hence the opening held.
        m_format = Platform::EnumClipboardFormats(m_format);
        m_name[0] = 0;
        if (m_format != 0)
            GetFormatName(m_format, m_name);
    }
    // Points into the iterator's own buffer, which the next move overwrites. It is empty for a
    // format without a name, so only IsAtEnd tells the end.
    const char* GetValue() const override { return m_name; }

private:
    CClipboard& m_clipboard;
    Platform::UINT m_format = 0;
    char m_name[FormatNameSize] = {};
};

bool CClipboard::Open()
{
    if (m_openCount > 0) {
        ++m_openCount;
        return true;
    }
    constexpr int attempts = 10;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (Platform::OpenClipboard(nullptr)) {
            ++m_openCount;
            return true;
        }
        // No pause after the last try: an Open that fails sleeps 9 times, about 90 ms.
        if (attempt < attempts)
            Platform::Sleep(10);
    }
    return false;
}

void CClipboard::Close()
{
    // A Close without an opening is ignored and does not take the count below 0.
    if (m_openCount > 0 && --m_openCount == 0)
        Platform::CloseClipboard();
}

Platform::UINT CClipboard::GetFormatNumber(const char* format)
{
    if (format == nullptr)
        return 0;
    if (std::strcmp(format, Win32::GetTextClipboardFormatName()) == 0)
        return Platform::CF_TEXT;
    if (std::strcmp(format, Win32::GetFileDropClipboardFormatName()) == 0)
        return Platform::CF_HDROP;
    // Registering a name again yields the same number, so programs agree on it; 0 means failure.
    return Platform::RegisterClipboardFormat(format);
}

void CClipboard::GetFormatName(Platform::UINT format, char* name)
{
    const char* standard = format == Platform::CF_TEXT    ? Win32::GetTextClipboardFormatName()
                           : format == Platform::CF_HDROP ? Win32::GetFileDropClipboardFormatName()
                                                          : nullptr;
    if (standard != nullptr) {
        std::strncpy(name, standard, FormatNameSize - 1);
        // strncpy writes no zero when the name fills all 255 characters.
        name[FormatNameSize - 1] = 0;
        return;
    }
    if (Platform::GetClipboardFormatName(format, name, FormatNameSize) == 0)
        name[0] = 0;
}

bool CClipboard::Clear()
{
    COpening opening(*this);
    return opening.IsOpen() && Platform::EmptyClipboard();
}

bool CClipboard::SetData(const void* data, int size, const char* format)
{
    // Tested before the cast below, which would turn a negative size into a huge one.
    if (data == nullptr || size <= 0)
        return false;
    COpening opening(*this);
    if (!opening.IsOpen())
        return false;
    const Platform::UINT number = GetFormatNumber(format);
    return number != 0 && Platform::SetClipboardData(number, data, static_cast<std::size_t>(size));
}

bool CClipboard::IsFormatAvailable(const char* format)
{
    if (format == nullptr)
        return false;
    COpening opening(*this);
    if (!opening.IsOpen())
        return false;
    const Platform::UINT number = GetFormatNumber(format);
    return number != 0 && Platform::IsClipboardFormatAvailable(number);
}

std::uint32_t CClipboard::GetSequenceNumber()
{
    return Platform::GetClipboardSequenceNumber();
}

Core::IConstBuffer* CClipboard::GetData(const char* format)
{
    COpening opening(*this);
    if (!opening.IsOpen())
        return nullptr;
    const Platform::UINT number = GetFormatNumber(format);
    if (number == 0)
        return nullptr;
    std::shared_ptr<const std::vector<Platform::BYTE>> block = Platform::GetClipboardData(number);
    return block != nullptr ? new CWin32GlobalDataBuffer(*block) : nullptr;
}

Containers::IConstValueIterator<const char*>* CClipboard::BuildFormatsIterator()
{
    // Not a COpening, which would close at the return.
    if (!Open())
        return nullptr;
    return new CWin32ClipboardFormatsIter(*this);
}

IClipboard* GetClipboard()
{
    static CClipboard clipboard;
    return &clipboard;
}

} // namespace Zorvik::System

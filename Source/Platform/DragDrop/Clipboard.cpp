#include "Platform/DragDrop/Clipboard.h"

#include "Platform/DragDrop/CMemoryClipboard.h"
#include "Platform/Win32/AsciiCase.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace Platform {

namespace {

IClipboardProvider& InProcessClipboard()
{
    static CMemoryClipboard clipboard;
    return clipboard;
}

std::atomic<IClipboardProvider*> clipboardProvider{nullptr};
std::atomic<IClipboardProvider*> defaultClipboardProvider{nullptr};

IClipboardProvider& Provider()
{
    IClipboardProvider* provider = clipboardProvider.load();
    if (provider == nullptr)
        provider = defaultClipboardProvider.load();
    return provider != nullptr ? *provider : InProcessClipboard();
}

// Registered names by their lower-case form, each with its number and first spelling.
struct CFormatNames {
    std::mutex mutex;
    std::map<std::string, UINT> numbers;
    std::map<UINT, std::string> names;
};

CFormatNames& FormatNames()
{
    static CFormatNames formatNames;
    return formatNames;
}

} // namespace

void SetClipboardProvider(IClipboardProvider* provider)
{
    clipboardProvider.store(provider);
}

void RegisterDefaultClipboardProvider(IClipboardProvider* provider)
{
    defaultClipboardProvider.store(provider);
}

bool OpenClipboard(HWND owner)
{
    return Provider().Open(owner);
}

bool CloseClipboard()
{
    return Provider().Close();
}

bool EmptyClipboard()
{
    return Provider().Empty();
}

bool SetClipboardData(UINT format, const void* data, std::size_t size)
{
    return Provider().SetData(format, data, size);
}

std::shared_ptr<const std::vector<BYTE>> GetClipboardData(UINT format)
{
    return Provider().GetData(format);
}

bool IsClipboardFormatAvailable(UINT format)
{
    return Provider().IsFormatAvailable(format);
}

UINT EnumClipboardFormats(UINT format)
{
    return Provider().EnumFormats(format);
}

DWORD GetClipboardSequenceNumber()
{
    return Provider().GetSequenceNumber();
}

UINT RegisterClipboardFormat(const char* name)
{
    if (name == nullptr || name[0] == 0)
        return 0;
    CFormatNames& formats = FormatNames();
    std::lock_guard lock(formats.mutex);
    std::string key = ToLowerAscii(name);
    auto found = formats.numbers.find(key);
    if (found != formats.numbers.end())
        return found->second;
    if (formats.names.size() >= 0x4000)
        return 0;
    auto number = static_cast<UINT>(0xC000 + formats.names.size());
    formats.numbers[key] = number;
    formats.names[number] = name;
    return number;
}

int GetClipboardFormatName(UINT format, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = 0;
    CFormatNames& formats = FormatNames();
    std::lock_guard lock(formats.mutex);
    auto found = formats.names.find(format);
    if (found == formats.names.end())
        return 0;
    std::size_t length = std::min(found->second.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, found->second.data(), length);
    buffer[length] = 0;
    return static_cast<int>(length);
}

} // namespace Platform

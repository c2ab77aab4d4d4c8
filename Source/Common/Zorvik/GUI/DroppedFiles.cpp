/*
 * Reads the first path of a file drop block on the clipboard. GetDroppedFilePath copies the
 * header, checks the offset of the list, and picks the wide or the 8-bit reader by the header's
 * flag. Both readers answer null if the path has no terminator inside the block, and otherwise
 * return memory from new[].
 */
#include "Zorvik/GUI/DroppedFiles.h"

#include "Platform/DragDrop/DropFiles.h"
#include "Zorvik/CoreUtilities/CCodePageConverter.h"
#include "Zorvik/System/IClipboard.h"
#include "Zorvik/Win32/ClipboardFormatNames.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Win32 {

namespace {

char* CopyText(const char* text, std::size_t length)
{
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// The 8-bit path at the offset, when its terminator lies inside the block.
char* ReadNarrowPath(const unsigned char* block, std::size_t size, std::size_t offset)
{
    // The search covers only the bytes left after the offset, so it can't run past the block.
    const void* end = std::memchr(block + offset, 0, size - offset);
    if (end == nullptr)
        return nullptr;
    return CopyText(reinterpret_cast<const char*>(block + offset),
                    static_cast<std::size_t>(static_cast<const unsigned char*>(end) - (block + offset)));
}

// The UTF-16 path at the offset as UTF-8, when its terminator lies inside the block; unpaired
// surrogates become U+FFFD.
char* ReadWidePath(const unsigned char* block, std::size_t size, std::size_t offset)
{
    std::vector<wchar_t> characters;
    std::size_t at = offset;
    // Builds the unit from two bytes, low byte first, so the path may start at an odd address.
    auto unitAt = [block](std::size_t i) { return static_cast<char16_t>(block[i] | (block[i + 1] << 8)); };
    for (;; at += 2) {
        // Both bytes of a unit must lie inside: at offset 24 of a 25-byte block the path counts as
        // unterminated.
        if (at + 2 > size)
            return nullptr;
        const char16_t unit = unitAt(at);
        if (unit == 0)
            break;
        char32_t character = unit;
        if (unit >= 0xD800 && unit < 0xDC00 && at + 4 <= size) {
            const char16_t next = unitAt(at + 2);
            if (next >= 0xDC00 && next < 0xE000) {
                // The units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra
                // step of 2 skips the second unit.
                character = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(next) - 0xDC00);
                at += 2;
            }
        }
        // A joined pair is at least 0x10000, so only a surrogate left alone falls in this range.
        if (character >= 0xD800 && character < 0xE000)
            character = 0xFFFD;
        characters.push_back(static_cast<wchar_t>(character));
    }
    characters.push_back(L'\0');
    CoreUtilities::CCodePageConverter converter;
    const char* text = converter.ToMultiByte(CoreUtilities::CCodePageConverter::kAnsiCodePage, characters.data());
    // Copied because the converter ends with this function and the caller frees the result with
    // delete[].
    return text != nullptr ? CopyText(text, std::strlen(text)) : nullptr;
}

} // namespace

bool IsFileDropAvailable(System::IClipboard& clipboard)
{
    return clipboard.IsFormatAvailable(GetFileDropClipboardFormatName());
}

// The block comes from another program: its offset and terminator are checked against its size.
bool GetDroppedFilePath(System::IClipboard& clipboard, char*& path)
{
    std::unique_ptr<Core::IConstBuffer> buffer(clipboard.GetData(GetFileDropClipboardFormatName()));
    if (buffer == nullptr || buffer->GetData() == nullptr)
        return false;
    const auto* block = static_cast<const unsigned char*>(buffer->GetData());
    const std::size_t size = buffer->GetSize();
    Platform::DROPFILES header;
    if (size < sizeof(header))
        return false;
    // Copied out, so the block needs no particular alignment.
    std::memcpy(&header, block, sizeof(header));
    // The list must start after the header and before the end, so at least one byte remains for
    // the readers.
    if (header.pFiles < sizeof(header) || header.pFiles >= size)
        return false;
    char* text = header.fWide ? ReadWidePath(block, size, header.pFiles) : ReadNarrowPath(block, size, header.pFiles);
    if (text == nullptr)
        return false;
    // Assigned only on success, so a failure leaves the caller's value untouched.
    path = text;
    return true;
}

} // namespace Zorvik::Win32

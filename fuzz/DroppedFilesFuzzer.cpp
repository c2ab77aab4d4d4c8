// File lists dropped from other programs. The first byte picks the form: even, the rest is a
// CF_HDROP block as put on a clipboard; odd, it is a text/uri-list turned into one. Reading
// stays within the block; a path read from a URI list is absolute, and one from a block holds
// no zero byte before its end.
#include "FuzzSupport.h"

#include "Platform/DragDrop/DropFiles.h"
#include "Zorvik/GUI/DroppedFiles.h"
#include "Zorvik/System/CClipboard.h"
#include "Zorvik/Win32/ClipboardFormatNames.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool uriList = (data[0] & 1) != 0;
    std::vector<std::uint8_t> block(data + 1, data + size);
    if (uriList)
        block = Platform::BuildDropFilesFromUriList(reinterpret_cast<const char*>(data + 1), size - 1);
    Zorvik::System::CClipboard clipboard;
    clipboard.Clear();
    if (!block.empty())
        clipboard.SetData(block.data(), int(block.size()), Zorvik::Win32::GetFileDropClipboardFormatName());
    char* path = nullptr;
    if (!Zorvik::Win32::GetDroppedFilePath(clipboard, path)) {
        FUZZ_CHECK(path == nullptr, "a failed read leaves the path alone");
        FUZZ_CHECK(!uriList || block.empty(), "a block built from a URI list is always read");
        return 0;
    }
    FUZZ_CHECK(path != nullptr, "a read gives a path");
    if (uriList)
        FUZZ_CHECK(path[0] == '/', std::string("an absolute path: ") + path);
    delete[] path;
    return 0;
}

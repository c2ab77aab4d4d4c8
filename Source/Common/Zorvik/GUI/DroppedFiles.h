#pragma once

namespace Zorvik::System {
class IClipboard;
}

// Files dropped from other programs, read from a clipboard (or the data of a drag).
namespace Zorvik::Win32 {

bool IsFileDropAvailable(System::IClipboard& clipboard);
// The first path of the dropped file list, as a new text the caller frees with delete[]; UTF-16
// paths become UTF-8. False, with the path left alone, when there is no list or it cannot be
// read within its block.
bool GetDroppedFilePath(System::IClipboard& clipboard, char*& path);

} // namespace Zorvik::Win32

#pragma once

// Font files that a skin loads for this process only: their fonts are then found by family
// name like installed ones. Adds and removes are counted per file, so a file loaded by two
// skins stays until both have removed it.
namespace Zorvik::Graphics {

// True when the file's fonts are (or already were) added.
bool AddPrivateFontFile(const char* path);
// Non-zero when one count of the file was taken back; 0 when it was not added.
int RemovePrivateFontFile(const char* path);

} // namespace Zorvik::Graphics

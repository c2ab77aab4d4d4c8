#pragma once

#include "Platform/DragDrop/IClipboardProvider.h"

// The clipboard functions, over the current provider (an in-process store until a back-end
// registers its own).
namespace Platform {

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT CF_HDROP = 15;

// The provider stays the caller's; null returns to the default one.
void SetClipboardProvider(IClipboardProvider* provider);
// The clipboard used while none is set: a back-end's (the system's), else the in-process store.
void RegisterDefaultClipboardProvider(IClipboardProvider* provider);

bool OpenClipboard(HWND owner);
bool CloseClipboard();
bool EmptyClipboard();
bool SetClipboardData(UINT format, const void* data, std::size_t size);
std::shared_ptr<const std::vector<BYTE>> GetClipboardData(UINT format);
bool IsClipboardFormatAvailable(UINT format);
UINT EnumClipboardFormats(UINT format);
DWORD GetClipboardSequenceNumber();

// The same name (without regard to ASCII case) always gives the same number, from 0xC000 on;
// 0 for a null or empty name.
UINT RegisterClipboardFormat(const char* name);
// Copies the registered name (cut to fit, zero-terminated); returns its length, 0 for a
// number that no name was registered for.
int GetClipboardFormatName(UINT format, char* buffer, int size);

} // namespace Platform

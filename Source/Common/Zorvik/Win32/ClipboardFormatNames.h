#pragma once

// The names by which the framework refers to the system's standard clipboard formats.
namespace Zorvik::Win32 {

inline const char* GetTextClipboardFormatName()
{
    return "Zorvik::Win32::CF_TEXT";
}

inline const char* GetFileDropClipboardFormatName()
{
    return "Zorvik::Win32::CF_HDROP";
}

} // namespace Zorvik::Win32

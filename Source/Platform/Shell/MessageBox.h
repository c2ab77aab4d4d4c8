#pragma once

#include "Platform/Shell/IMessageBoxProvider.h"

namespace Platform {

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCUSTOM1 = 23;
inline constexpr int IDTIMEOUT = 32000;

// The provider stays the caller's; null leaves no way to show boxes (they answer 0).
void SetMessageBoxProvider(IMessageBoxProvider* provider);
// What a back-end linked into the program registers from a static initialiser; used when none
// is set.
void RegisterDefaultMessageBoxProvider(IMessageBoxProvider* provider);
// Called with the caption, text and type of every box before it is shown, also when no provider
// can show it, so that a program keeps what its boxes told; null (the default) calls nothing.
using MessageBoxRecorder = void (*)(const char* caption, const char* text, UINT type);
void SetMessageBoxRecorder(MessageBoxRecorder recorder);
// Hands the text of a box the program holds back (it would only repeat what it shows otherwise)
// to the recorder alone, so that what it would have told is kept all the same.
void RecordMessageBox(const char* text, const char* caption, UINT type);
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Buttons of its own, one per line of labels; see IMessageBoxProvider.
int CustomMessageBox(HWND owner, const char* text, const char* caption, UINT type, const char* labels,
                     int timeout);

} // namespace Platform

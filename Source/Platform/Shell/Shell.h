#pragma once

// Handing files, folders and web addresses to the desktop. Every call reports whether it
// really succeeded.
namespace Platform {

// Runs the desktop's opener (xdg-open) on the target and waits for its answer.
bool OpenWithDesktop(const char* target);
// Opens the folder that holds the path in the file manager.
bool RevealInFileManager(const char* path);
// Starts the application (a program name or path) with the argument, if any, as its one
// argument and never through a shell, without waiting for it; false when it cannot be started.
bool LaunchApplication(const char* application, const char* argument);

// The program that OpenWithDesktop and RevealInFileManager run; null restores xdg-open.
void SetDesktopOpener(const char* command);

} // namespace Platform

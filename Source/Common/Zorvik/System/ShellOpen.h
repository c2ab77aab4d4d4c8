#pragma once

namespace Zorvik::System {

// Opens the target with the desktop's default handler when no application is given; with
// the application "explorer.exe" shows the target in the file manager; with another
// application starts it with the target as its argument. True when that really happened.
bool ShellOpen(const char* target, const char* application);

} // namespace Zorvik::System

#pragma once

#include "Platform/Shell/IFileDialogProvider.h"

#include <string>
#include <vector>

namespace Platform::X11 {

// File and folder dialogs on a desktop: its own chooser through the helper program (zenity's
// command line) when the helper is on PATH, which gives the user places, recent files and
// search; otherwise a chooser drawn by the layer. Either way the chooser belongs to its owner's
// top-level client window (a chooser asked for without one, to the thread's active window), the
// calling thread keeps pumping its messages and the owner is disabled meanwhile.
class CX11FileDialogs final : public IFileDialogProvider {
public:
    static CX11FileDialogs& GetInstance();

    EResult ShowFileDialog(const CFileDialogSettings& settings, std::string& path) override;

    // The helper's arguments for the settings, after its name; a chooser attached to an X
    // window (not 0) is the helper's dialog transient for it.
    static std::vector<std::string> MakeHelperArguments(const CFileDialogSettings& settings,
                                                        unsigned long attachTo = 0);

private:
    CX11FileDialogs() = default;

    // kFailed when the helper could not run or failed; its exit status 1 is a cancel.
    EResult RunHelper(const std::string& helper, const CFileDialogSettings& settings, unsigned long attachTo,
                      std::string& path);
};

} // namespace Platform::X11

#pragma once

#include "Platform/Win32/Types.h"

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// What an open, save or folder dialog is asked to show.
struct CFileDialogSettings {
    HWND owner = nullptr;
    bool save = false;
    bool folder = false;
    // Description and wildcard pattern ("*.txt", several joined by ";"), in order.
    std::vector<std::pair<std::string, std::string>> filters;
    // The filter shown first, from 0.
    int filterIndex = 0;
    // Where the dialog opens, and the name it proposes (empty: none).
    std::string folderPath;
    std::string fileName;
    // Empty: the dialog's own title.
    std::string title;
    // Open dialogs only accept files that exist.
    bool fileMustExist = false;
    // Save dialogs ask before a file that exists is replaced.
    bool overwritePrompt = false;
};

// Shows file and folder dialogs for a back-end.
class IFileDialogProvider {
public:
    enum EResult { kFailed = -1, kCancelled = 0, kChosen = 1 };

    // The whole path of the file or folder chosen on kChosen.
    virtual EResult ShowFileDialog(const CFileDialogSettings& settings, std::string& path) = 0;
    virtual ~IFileDialogProvider() = default;
};

} // namespace Platform

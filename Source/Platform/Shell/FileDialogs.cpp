/*
 * Turns the record-style open and save calls and the folder call into settings for a provider, and
 * its answer back into the caller's buffers. Open and save share RunFileDialog, which differs only
 * by its save flag and keeps an error per thread; BrowseForFolder goes to the provider directly
 * and leaves that error alone. The provider is looked up at each call, so installing another one
 * affects the next dialog.
 */
#include "Platform/Shell/FileDialogs.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace Platform {

namespace {

std::atomic<IFileDialogProvider*> fileDialogProvider{nullptr};
std::atomic<IFileDialogProvider*> defaultFileDialogProvider{nullptr};
thread_local DWORD lastDialogError = 0;
std::mutex helperMutex;
std::string helper = "zenity";

// Reads pairs until a description is empty: the texts "Text", "*.txt" and "" give one pair. The
// block must end with that empty text, since nothing else stops the loop. Null gives no filters.
std::vector<std::pair<std::string, std::string>> ReadFilters(const char* block)
{
    std::vector<std::pair<std::string, std::string>> filters;
    if (block == nullptr)
        return filters;
    while (*block != '\0') {
        std::string description = block;
        block += description.size() + 1;
        std::string pattern = block;
        block += pattern.size() + 1;
        filters.emplace_back(std::move(description), std::move(pattern));
    }
    return filters;
}

// "folder/." proposes the folder and no name; "folder/name" both; a bare name only itself.
void ReadProposal(const OPENFILENAME& record, CFileDialogSettings& settings)
{
    const std::string proposed = record.lpstrFile != nullptr ? record.lpstrFile : "";
    const std::size_t slash = proposed.rfind('/');
    if (slash == std::string::npos) {
        settings.fileName = proposed;
    } else {
        // A slash in first place is the root folder and is kept: "/a.txt" gives "/" and "a.txt",
        // while "/home/a.txt" gives "/home" and "a.txt".
        settings.folderPath = proposed.substr(0, slash == 0 ? 1 : slash);
        settings.fileName = proposed.substr(slash + 1);
        if (settings.fileName == ".")
            settings.fileName.clear();
    }
    // The initial folder counts only when the proposed path named none.
    if (settings.folderPath.empty() && record.lpstrInitialDir != nullptr)
        settings.folderPath = record.lpstrInitialDir;
}

// Copies the text whole or not at all. A null buffer means the caller does not want the text,
// which is a success.
bool Copy(const std::string& text, char* buffer, DWORD capacity)
{
    if (buffer == nullptr)
        return true;
    // Equal sizes fail too, because the closing zero needs a byte: 4 characters need a capacity of
    // 5.
    if (text.size() >= capacity)
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool RunFileDialog(OPENFILENAME* record, bool save)
{
    // Cleared first, so that a success does not leave an earlier dialog's error to be read.
    lastDialogError = 0;
    IFileDialogProvider* provider = GetFileDialogProvider();
    if (record == nullptr || provider == nullptr) {
        lastDialogError = CDERR_INITIALIZATION;
        return false;
    }
    CFileDialogSettings settings;
    settings.owner = record->hwndOwner;
    settings.save = save;
    settings.filters = ReadFilters(record->lpstrFilter);
    // The record counts filters from 1 and the provider from 0: 3 becomes 2, and both 0 and 1
    // choose the first.
    settings.filterIndex = record->nFilterIndex > 0 ? static_cast<int>(record->nFilterIndex) - 1 : 0;
    ReadProposal(*record, settings);
    settings.title = record->lpstrTitle != nullptr ? record->lpstrTitle : "";
    settings.fileMustExist = !save && (record->Flags & OFN_FILEMUSTEXIST) != 0;
    settings.overwritePrompt = save && (record->Flags & OFN_OVERWRITEPROMPT) != 0;
    std::string path;
    const IFileDialogProvider::EResult result = provider->ShowFileDialog(settings, path);
    if (result != IFileDialogProvider::kChosen) {
        // A cancel and a failure both return false; only this code tells them apart.
        lastDialogError = result == IFileDialogProvider::kCancelled ? 0 : CDERR_INITIALIZATION;
        return false;
    }
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last part of the path is searched for a dot, so one in a folder's name does not
    // count: "/my.dir/report" with "txt" becomes "/my.dir/report.txt". Path and name are extended
    // alike to stay in step.
    if (record->lpstrDefExt != nullptr && *record->lpstrDefExt != '\0' && name.find('.') == std::string::npos) {
        path += '.';
        path += record->lpstrDefExt;
        name += '.';
        name += record->lpstrDefExt;
    }
    if (!Copy(path, record->lpstrFile, record->nMaxFile) || !Copy(name, record->lpstrFileTitle, record->nMaxFileTitle)) {
        lastDialogError = FNERR_BUFFERTOOSMALL;
        return false;
    }
    return true;
}

} // namespace

bool GetOpenFileName(OPENFILENAME* record)
{
    return RunFileDialog(record, false);
}

bool GetSaveFileName(OPENFILENAME* record)
{
    return RunFileDialog(record, true);
}

DWORD CommDlgExtendedError()
{
    return lastDialogError;
}

// Neither sets nor clears the thread's dialog error, so CommDlgExtendedError tells nothing about
// this call.
bool BrowseForFolder(HWND owner, const char* title, const char* initialFolder, std::string& path)
{
    IFileDialogProvider* provider = GetFileDialogProvider();
    if (provider == nullptr)
        return false;
    CFileDialogSettings settings;
    settings.owner = owner;
    settings.folder = true;
    settings.title = title != nullptr ? title : "";
    settings.folderPath = initialFolder != nullptr ? initialFolder : "";
    return provider->ShowFileDialog(settings, path) == IFileDialogProvider::kChosen;
}

void SetFileChooserHelper(const char* command)
{
    std::lock_guard lock(helperMutex);
    helper = command != nullptr ? command : "zenity";
}

// Returns a copy made under the lock, so a later SetFileChooserHelper cannot change the text while
// the caller uses it.
std::string GetFileChooserHelper()
{
    std::lock_guard lock(helperMutex);
    return helper;
}

void SetFileDialogProvider(IFileDialogProvider* provider)
{
    fileDialogProvider.store(provider);
}

void RegisterDefaultFileDialogProvider(IFileDialogProvider* provider)
{
    defaultFileDialogProvider.store(provider);
}

// An installed provider wins over the registered default; null comes back only when there is
// neither.
IFileDialogProvider* GetFileDialogProvider()
{
    IFileDialogProvider* provider = fileDialogProvider.load();
    return provider != nullptr ? provider : defaultFileDialogProvider.load();
}

} // namespace Platform

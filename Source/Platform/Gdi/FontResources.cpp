#include "Platform/Gdi/FontResources.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"

#include <fontconfig/fontconfig.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace Platform {

namespace {

struct CFontFile {
    int count;
    int fonts;
};

// The files added, by their real path, with their counts.
struct CPrivateFontFiles {
    std::mutex mutex;
    std::map<std::string, CFontFile> files;
};

CPrivateFontFiles& GetPrivateFontFiles()
{
    static CPrivateFontFiles files;
    return files;
}

// The same file reached by two paths is one file.
std::string KeyOf(const char* path)
{
    char resolved[PATH_MAX];
    return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

int CountApplicationFonts(FcConfig* config)
{
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    return fonts != nullptr ? fonts->nfont : 0;
}

// A new configuration as the system's files set it up, with the given font files as its
// application fonts. Null when it cannot be loaded.
FcConfig* LoadConfiguration(const std::map<std::string, CFontFile>& files)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return nullptr;
    for (const auto& [file, counts] : files)
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    return config;
}

// Fontconfig cannot drop one file of its application fonts, and changing the fonts of the
// current configuration would change them under threads that are matching fonts. So every
// change builds a configuration anew and makes it current: a thread that holds the previous
// one keeps it alive until it is done, and cairo resolves its faces again for the new one.
void MakeCurrent(FcConfig* config)
{
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

} // namespace

int AddFontResourceEx(const char* path, DWORD, void*)
{
    if (path == nullptr || path[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CPrivateFontFiles& privateFiles = GetPrivateFontFiles();
    const std::lock_guard<std::mutex> lock(privateFiles.mutex);
    const std::string key = KeyOf(path);
    const auto found = privateFiles.files.find(key);
    if (found != privateFiles.files.end()) {
        ++found->second.count;
        return found->second.fonts;
    }
    FcConfig* config = LoadConfiguration(privateFiles.files);
    if (config == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const int before = CountApplicationFonts(config);
    const bool scanned = FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(key.c_str())) == FcTrue;
    const int added = CountApplicationFonts(config) - before;
    if (!scanned || added <= 0) {
        FcConfigDestroy(config);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    MakeCurrent(config);
    privateFiles.files[key] = {1, added};
    return added;
}

int RemoveFontResourceEx(const char* path, DWORD, void*)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CPrivateFontFiles& privateFiles = GetPrivateFontFiles();
    const std::lock_guard<std::mutex> lock(privateFiles.mutex);
    const auto found = privateFiles.files.find(KeyOf(path));
    if (found == privateFiles.files.end()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (--found->second.count > 0)
        return 1;
    privateFiles.files.erase(found);
    if (FcConfig* config = LoadConfiguration(privateFiles.files))
        MakeCurrent(config);
    return 1;
}

} // namespace Platform

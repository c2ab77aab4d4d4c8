#include "Platform/Gdi/FontResources.h"

#include "Platform/System/ModuleUnload.h"
#include "Platform/System/RegularFiles.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"

#include <fontconfig/fontconfig.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Platform {

namespace {

struct CFontFile {
    int count;
    int fonts;
    // The path fontconfig knows the file by: its copy's.
    std::string copy;
};

struct CFontCopy {
    int descriptor;
    std::string path;
};

// The files added, by their real path, with their counts, and the copies made of them, one per
// file and contents (CopyFontFile).
struct CPrivateFontFiles {
    std::mutex mutex;
    std::map<std::string, CFontFile> files;
    std::map<std::pair<std::string, std::size_t>, CFontCopy> copies;

    ~CPrivateFontFiles();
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

// Fontconfig, FreeType and cairo open a font file by its path, whenever they please; a skin's
// path may lead to a FIFO, which would hold them for ever, or be changed into one after any
// check. So the file is read once, bounded and never waiting for a writer, into a memory file of
// the process's own, and they are given that copy's path. The copies stay while the module is
// loaded, one per file and contents: a descriptor's number closed would be taken by another
// file, and cairo's faces, kept by path, would then show the wrong font. Called under the
// private files' lock, which guards the copies too.
std::string CopyFontFile(CPrivateFontFiles& privateFiles, const std::string& key, const char* path)
{
    std::string contents;
    if (ReadRegularFile(path, kMaxPictureFileBytes, contents) != EFileReading::kRead || contents.empty())
        return {};
    auto& copies = privateFiles.copies;
    const std::pair<std::string, std::size_t> identity(key, std::hash<std::string>()(contents));
    if (const auto found = copies.find(identity); found != copies.end())
        return found->second.path;
    const int descriptor = ::memfd_create("font", MFD_CLOEXEC);
    if (descriptor < 0)
        return {};
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t wrote = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            ::close(descriptor);
            return {};
        }
        written += static_cast<std::size_t>(wrote);
    }
    std::string copy = "/proc/self/fd/" + std::to_string(descriptor);
    copies.emplace(identity, CFontCopy{descriptor, copy});
    return copy;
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
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(counts.copy.c_str()));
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

// The copies go with the module: a host that loads it again and again, or scans it, would
// otherwise keep one of each for its life. At the unload nothing of the module runs any more; a
// configuration that still names them is replaced first, so that nothing in the process finds a
// font by a descriptor's number that another file may take. At the exit they go with the
// process, and threads the host never let go may still draw with them.
CPrivateFontFiles::~CPrivateFontFiles()
{
    if (!IsModuleUnloading())
        return;
    if (!files.empty()) {
        files.clear();
        if (FcConfig* config = LoadConfiguration(files))
            MakeCurrent(config);
    }
    for (const auto& [identity, copy] : copies)
        ::close(copy.descriptor);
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
    const std::string copy = CopyFontFile(privateFiles, key, path);
    FcConfig* config = copy.empty() ? nullptr : LoadConfiguration(privateFiles.files);
    if (config == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const int before = CountApplicationFonts(config);
    const bool scanned = FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(copy.c_str())) == FcTrue;
    const int added = CountApplicationFonts(config) - before;
    if (!scanned || added <= 0) {
        FcConfigDestroy(config);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    MakeCurrent(config);
    privateFiles.files[key] = {1, added, copy};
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

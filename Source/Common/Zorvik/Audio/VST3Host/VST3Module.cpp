/*
 * Finds the library of a VST 3 module, loads it and brings it up to its plug-in factory, then
 * takes it down in the reverse order. The two path functions map a bundle folder to its library
 * and back. Open and Close make their calls into the module through CallPlugin and EndPlugin,
 * which record failures in m_failure, and that record decides whether the library may be unloaded.
 * The load check is a process-wide setting kept apart from the module object; Open does not ask
 * it.
 */
#include "Zorvik/Audio/VST3Host/VST3Module.h"

#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

#include "Zorvik/Audio/PluginHost/CPluginLoadCheck.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

namespace Zorvik::Audio::VST3Host {

namespace {

constexpr const char kBundleExtension[] = ".vst3";
constexpr const char kArchitectureFolder[] = "/Contents/x86_64-linux/";

// Atomic, so that one thread may replace the check while another fetches it.
std::atomic<VST3LoadCheck> g_loadCheck {&PassesPluginLoadCheck};

bool EndsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void SetReason(std::string* reason, const std::string& text)
{
    if (reason != nullptr)
        *reason = text;
}

} // namespace

std::string GetVST3ModuleLibraryPath(const char* path)
{
    Core::CCharString bundle(path != nullptr ? path : "");
    System::RemoveTrailingSeparators(bundle);
    const std::string folder(bundle.GetString());
    if (!EndsWith(folder, kBundleExtension) || !System::IsFolder(folder.c_str()))
        return path != nullptr ? path : "";
    const std::unique_ptr<char[]> name(System::GetFileNameWithoutExtension(folder.c_str()));
    // The library bears the bundle's name: "/p/Foo.vst3" gives
    // "/p/Foo.vst3/Contents/x86_64-linux/Foo.so". Whether that file exists is left to the caller.
    return folder + kArchitectureFolder + name.get() + ".so";
}

std::string GetVST3ModulePath(const char* path)
{
    Core::CCharString text(path != nullptr ? path : "");
    System::RemoveTrailingSeparators(text);
    const std::string library(text.GetString());
    const std::size_t folder = library.rfind(kArchitectureFolder);
    // sizeof counts the terminating zero, so one less is the length of the folder text. A further
    // slash after it means the file lies deeper than a bundle's library does.
    if (folder == std::string::npos || library.find('/', folder + sizeof kArchitectureFolder - 1) != std::string::npos)
        return library;
    const std::string bundle = library.substr(0, folder);
    // The bundle is answered only if it leads back to this very library: "Bar.so" inside
    // "Foo.vst3" stays a path of its own, as the bundle would load "Foo.so".
    return EndsWith(bundle, kBundleExtension) && GetVST3ModuleLibraryPath(bundle.c_str()) == library ? bundle : library;
}

bool CVST3Module::Open(const char* path, std::string* reason)
{
    Close();
    // A bundle or file that is not there at all is named so, in the system's words.
    struct stat info{};
    if (path == nullptr || ::stat(path, &info) != 0) {
        // With a null path stat was not called and errno says nothing, so ENOENT supplies the
        // text.
        const std::string missing(std::strerror(path == nullptr ? ENOENT : errno));
        SetReason(reason, missing + ": " + (path != nullptr ? path : ""));
        return false;
    }
    const std::string library = GetVST3ModuleLibraryPath(path);
    if (!System::FileExists(library.c_str())) {
        SetReason(reason, "The module has no library for this machine: " + library);
        return false;
    }
    m_library = System::LoadModule(library.c_str());
    if (m_library == nullptr) {
        Core::CCharString text;
        System::GetLastSystemErrorText(text);
        SetReason(reason, std::string("The module cannot be loaded: ") + text.GetString());
        return false;
    }
    using Entry = bool (*)(void*);
    Entry entry = nullptr;
    // A library without ModuleEntry is accepted and goes straight on to its factory.
    if (System::ResolveModuleFunction(m_library, "ModuleEntry", entry)) {
        bool entered = false;
        CallPlugin(m_failure, "ModuleEntry", true, [&] { entered = entry(m_library); });
        if (!entered) {
            SetReason(reason, m_failure.HasFailed() ? "The module failed: " + m_failure.Describe() + "."
                                                    : std::string("The module refused to start (ModuleEntry)."));
            // m_entered is still false here, so ModuleExit is not run for a module that did not
            // start.
            Close();
            return false;
        }
    }
    // Set even when there was no ModuleEntry, so that Close still runs a ModuleExit the library
    // may have.
    m_entered = true;
    using GetFactory = Steinberg::IPluginFactory* (*)();
    GetFactory getFactory = nullptr;
    if (System::ResolveModuleFunction(m_library, "GetPluginFactory", getFactory))
        CallPlugin(m_failure, "GetPluginFactory", true, [&] { m_factory = getFactory(); });
    // Covers a missing GetPluginFactory, a failed call and a null answer alike.
    if (m_factory == nullptr) {
        SetReason(reason, m_failure.HasFailed() ? "The module failed: " + m_failure.Describe() + "."
                                                : std::string("The module has no plug-in factory."));
        Close();
        return false;
    }
    return true;
}

void CVST3Module::Close()
{
    // A module that ended the thread stays as it is, loaded: the thread's exit may still run
    // code of it.
    if (m_failure.MustStayLoaded())
        return;
    // The factory's code lives in the library, so it is released before ModuleExit and well before
    // the unloading.
    if (m_factory != nullptr)
        EndPlugin(m_failure, "IPluginFactory::release", [&] { m_factory->release(); });
    m_factory = nullptr;
    if (m_library == nullptr)
        return;
    using Exit = bool (*)();
    Exit exit = nullptr;
    if (m_entered && System::ResolveModuleFunction(m_library, "ModuleExit", exit))
        EndPlugin(m_failure, "ModuleExit", [&] { exit(); });
    m_entered = false;
    // Asked again because the ending calls above can themselves leave the module in a state that
    // forbids unloading it.
    if (m_failure.MustStayLoaded()) {
        Leave();
        return;
    }
    System::FreeModule(m_library);
    m_library = nullptr;
}

void CVST3Module::Leave()
{
    m_factory = nullptr;
    m_library = nullptr;
    m_entered = false;
}

bool PassesPluginLoadCheck(const char* path, const Steinberg::TUID classID, std::string& reason)
{
    const Steinberg::FUID id = Steinberg::FUID::fromTUID(classID);
    // Room for the 32 hexadecimal digits of a class ID and the terminating zero; an ID that is not
    // valid leaves the text empty.
    char text[33] = {};
    if (id.isValid())
        id.toString(text);
    const char* module = path != nullptr ? path : "";
    return PluginHost::CheckPluginLoad({"vst3", module, GetVST3ModuleLibraryPath(module), text}, reason);
}

void SetVST3LoadCheck(VST3LoadCheck check)
{
    g_loadCheck.store(check);
}

VST3LoadCheck GetVST3LoadCheck()
{
    return g_loadCheck.load();
}

} // namespace Zorvik::Audio::VST3Host

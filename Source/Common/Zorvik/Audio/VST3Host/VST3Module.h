#pragma once

#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/System/ModuleFunctions.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <string>

namespace Zorvik::Audio::VST3Host {

// The shared library of a VST 3 module: a bundle folder ending in ".vst3" holds it as
// "Contents/x86_64-linux/<name>.so"; any other path is the library itself.
std::string GetVST3ModuleLibraryPath(const char* path);
// The other way: the library of a bundle stands for its bundle folder (what a chooser that
// picks files gives); any other path is kept, without trailing separators.
std::string GetVST3ModulePath(const char* path);

// A VST 3 module brought up to its factory: the library loaded, "ModuleEntry" run (it gets
// the library handle; a false answer refuses the module) and "GetPluginFactory" asked.
// Closing releases the factory, runs "ModuleExit" and unloads the library.
class CVST3Module {
public:
    CVST3Module() = default;
    ~CVST3Module() { Close(); }
    CVST3Module(const CVST3Module&) = delete;
    CVST3Module& operator=(const CVST3Module&) = delete;

    // False, with the reason and nothing left loaded, when the module does not come up.
    bool Open(const char* path, std::string* reason);
    void Close();
    // Lets the module go as it is, loaded and not told: a plug-in of it ended a thread, whose
    // exit may still run code of it.
    void Leave();
    bool IsOpen() const { return m_factory != nullptr; }
    // Not counted here beyond the module's own reference.
    Steinberg::IPluginFactory* GetFactory() const { return m_factory; }
    // The module's failures in our calls of its entry, exit and factory: a module that ended
    // the thread in one of them is never closed nor unloaded.
    VSTHost::CVSTEffectFailure& GetFailure() { return m_failure; }

private:
    VSTHost::CVSTEffectFailure m_failure{""};
    System::ModuleHandle m_library = nullptr;
    bool m_entered = false;
    Steinberg::IPluginFactory* m_factory = nullptr;
};

// Asked before a module is loaded into this process for a class (all zero: the module alone,
// to list its classes): false refuses the load with the reason. The default is the process's
// plug-in load check; null loads modules unchecked.
using VST3LoadCheck = bool (*)(const char* path, const Steinberg::TUID classID, std::string& reason);
void SetVST3LoadCheck(VST3LoadCheck check);
VST3LoadCheck GetVST3LoadCheck();
bool PassesPluginLoadCheck(const char* path, const Steinberg::TUID classID, std::string& reason);

} // namespace Zorvik::Audio::VST3Host

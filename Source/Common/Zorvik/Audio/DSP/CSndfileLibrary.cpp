#include "Zorvik/Audio/DSP/CSndfileLibrary.h"

#include "Zorvik/System/ModuleFunctions.h"

namespace Zorvik::Audio {

namespace {

// The run-time name of the library the header describes.
constexpr char kSndfileLibraryName[] = "libsndfile.so.1";

const CSndfileLibrary* Load()
{
    // Never freed: the process may write files until it ends.
    const System::ModuleHandle module = System::LoadModule(kSndfileLibraryName);
    if (module == nullptr)
        return nullptr;
    static CSndfileLibrary library;
    using System::ResolveModuleFunction;
    const bool resolved = ResolveModuleFunction(module, "sf_open", library.open) &&
                          ResolveModuleFunction(module, "sf_command", library.command) &&
                          ResolveModuleFunction(module, "sf_write_float", library.writeFloat) &&
                          ResolveModuleFunction(module, "sf_close", library.close);
    return resolved ? &library : nullptr;
}

} // namespace

const CSndfileLibrary* CSndfileLibrary::Get()
{
    static const CSndfileLibrary* const library = Load();
    return library;
}

} // namespace Zorvik::Audio

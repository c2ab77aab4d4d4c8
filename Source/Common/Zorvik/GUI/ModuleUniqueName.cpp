#include "Zorvik/GUI/ModuleUniqueName.h"

#include "Platform/System/Module.h"

#include <cinttypes>

namespace Zorvik::GUI {

Core::CCharString MakeModuleUniqueName(const char* suffix)
{
    return MakeModuleUniqueName(Platform::GetCurrentModuleHandle(), suffix);
}

// Printed digit by digit: the C library's "%p" writes "0x" and drops leading zeros.
Core::CCharString MakeModuleUniqueName(Platform::HINSTANCE instance, const char* suffix)
{
    Core::CCharString name;
    name.Reserve(50);
    name.Format("%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(instance));
    name.Append("::");
    name.Append(suffix);
    return name;
}

} // namespace Zorvik::GUI

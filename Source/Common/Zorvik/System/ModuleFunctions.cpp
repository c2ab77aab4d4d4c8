#include "Zorvik/System/ModuleFunctions.h"

#include "Platform/System/DynamicLibrary.h"
#include "Platform/Win32/LastError.h"
#include "Zorvik/Core/CCharString.h"

namespace Zorvik::System {

ModuleHandle LoadModule(const char* path)
{
    return Platform::LoadLibrary(path);
}

ModuleHandle LoadModuleCopy(const char* path)
{
    return Platform::LoadLibraryCopy(path);
}

void* GetModuleFunction(ModuleHandle module, const char* name)
{
    return Platform::GetProcAddress(module, name);
}

void FreeModule(ModuleHandle module)
{
    if (module != nullptr)
        Platform::FreeLibrary(module);
}

bool GetLastSystemErrorText(Zorvik::Core::CCharString& text)
{
    text = Platform::FormatSystemMessage(Platform::GetLastError()).c_str();
    text.ReplaceAll("%1", "module");
    text.ReplaceAll("\r\n", "");
    return text.GetLength() > 0;
}

} // namespace Zorvik::System

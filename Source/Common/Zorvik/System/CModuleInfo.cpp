#include "Zorvik/System/CModuleInfo.h"

#include "Platform/System/Module.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"

#include <cstring>
#include <string>

namespace Zorvik::System {

namespace {
const char thisModuleMarker = 0;
}

const void* const CModuleInfo::ThisModule = &thisModuleMarker;

CModuleInfo::CModuleInfo() : CModuleInfo(static_cast<Platform::HMODULE>(nullptr))
{
}

CModuleInfo::CModuleInfo(const void* address) : m_module(Platform::GetModuleHandleFromAddress(address))
{
    ReadPath();
}

CModuleInfo::CModuleInfo(Platform::HMODULE module)
    : m_module(module != nullptr ? module : Platform::GetExecutableModuleHandle())
{
    ReadPath();
}

CModuleInfo::~CModuleInfo()
{
    delete[] m_filePath;
}

void CModuleInfo::ReadPath()
{
    std::string path;
    if (m_module != nullptr && Platform::GetModuleFilePath(m_module, path))
        m_filePath = CoreUtilities::StrDuplicate(path.c_str());
}

const char* CModuleInfo::GetFilePath() const
{
    return m_filePath != nullptr ? m_filePath : "";
}

const char* CModuleInfo::GetFileName() const
{
    const char* path = GetFilePath();
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

Platform::HMODULE CModuleInfo::GetModuleHandle() const
{
    return m_module;
}

} // namespace Zorvik::System

#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"

#include "Zorvik/Audio/Plugin/HostedPluginLimits.h"

#include <cstdint>
#include <cstring>

namespace Zorvik::Audio::VSTHost {

Platform::Vst2::VstIntPtr Dispatch(Platform::Vst2::AEffect* effect, int opcode, int index,
                                   Platform::Vst2::VstIntPtr value, void* pointer, float option)
{
    return effect != nullptr ? effect->dispatcher(effect, opcode, index, value, pointer, option) : 0;
}

std::string AskEffectText(Platform::Vst2::AEffect* effect, int opcode, int index, int size)
{
    char buffer[1024] = {};
    Dispatch(effect, opcode, index, 0, buffer);
    const int limit = size > 0 && size <= static_cast<int>(sizeof buffer) ? size - 1 : 0;
    return std::string(buffer, strnlen(buffer, static_cast<std::size_t>(limit)));
}

bool AskEffectChunk(Platform::Vst2::AEffect* effect, int index, const unsigned char*& bytes, std::size_t& size)
{
    void* chunk = nullptr;
    const Platform::Vst2::VstIntPtr answer = Dispatch(effect, Platform::Vst2::effGetChunk, index, 0, &chunk);
    bytes = nullptr;
    size = 0;
    if (chunk == nullptr || answer <= 0)
        return true;
    if (static_cast<std::uint64_t>(answer) > Plugin::kMaxHostedStateBytes)
        return false;
    bytes = static_cast<const unsigned char*>(chunk);
    size = static_cast<std::size_t>(answer);
    return true;
}

std::string GetModuleFileTitle(const char* path)
{
    std::string title = path != nullptr ? path : "";
    const std::size_t slash = title.find_last_of("/\\");
    if (slash != std::string::npos)
        title.erase(0, slash + 1);
    const std::size_t dot = title.rfind('.');
    if (dot != std::string::npos && dot > 0)
        title.erase(dot);
    return title;
}

} // namespace Zorvik::Audio::VSTHost

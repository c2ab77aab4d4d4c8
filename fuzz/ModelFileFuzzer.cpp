// A model file through the loading the plug-in model uses: the input is written as the file and
// loaded into a fresh model. Every input ends, and a load that fails says so in the log.
#include "FuzzSupport.h"

#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/LoadModelFile.h"

#include <cstdint>
#include <string>

using namespace Zorvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = ZorvikFuzz::WriteInput("model.model", data, size);
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinModel model(nullptr, nullptr, nullptr, &log);
    const bool loaded = AppEngine::LoadModelFile(path.c_str(), &model, &log, nullptr);
    FUZZ_CHECK(loaded || log.GetMessageCount(Core::kMessageError) > 0,
               "a failed load of " + ZorvikFuzz::Shown(std::string(reinterpret_cast<const char*>(data), size)) +
                   " logs an error");
    return 0;
}

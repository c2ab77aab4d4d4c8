#include "Zorvik/Audio/Plugin/Editor/PluginConstants.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/IIOConfiguration.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Audio/Plugin/IPluginGUIConnections.h"
#include "Zorvik/Containers/INamedAttributes.h"
#include "Zorvik/Core/IntToText.h"

namespace Zorvik::Audio::Plugin {

namespace {

void DefineCount(Containers::INamedAttributes& defines, const char* name, const Containers::IConstCount* collection)
{
    Core::CCharString text;
    Core::IntToText(collection != nullptr ? collection->GetCount() : 0, text);
    defines.SetAttribute(name, text.GetString());
}

} // namespace

void DefinePluginConstants(IPluginGUIConnections& connections, Containers::INamedAttributes& defines)
{
    if (const DSP::IProcessInfo* process = connections.GetProcessInfo()) {
        DefineCount(defines, "PLUGIN_AUDIO_INPUTS_COUNT", &process->GetInputs());
        DefineCount(defines, "PLUGIN_AUDIO_OUTPUTS_COUNT", &process->GetOutputs());
    }
    if (const DSP::IConstFilterProductInfo* product = connections.GetProductInfo()) {
        defines.SetAttribute("PLUGIN_NAME", product->GetName());
        defines.SetAttribute("PLUGIN_VERSION", product->GetVersion());
        defines.SetAttribute("PLUGIN_COPYRIGHT", product->GetCopyright());
        defines.SetAttribute("PLUGIN_MANUFACTURER", product->GetManufacturer());
    }
    if (const IAudioPluginDataPath* paths = connections.GetDataPaths()) {
        defines.SetAttribute("PLUGIN_USER_DOCUMENTS_PATH", paths->GetUserFolder());
        defines.SetAttribute("PLUGIN_DATA_PATH", paths->GetDataFolder());
    }
    DefineCount(defines, "PLUGIN_INPUT_PARAMS_COUNT", connections.GetHostInputParams());
    DefineCount(defines, "PLUGIN_INPUT_STRINGS_COUNT", connections.GetInputStrings());
    DefineCount(defines, "PLUGIN_INPUT_CURVES_COUNT", connections.GetInputCurves());
    DefineCount(defines, "PLUGIN_INPUT_SURFACES_COUNT", connections.GetInputSurfaces());
    DefineCount(defines, "PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT", connections.GetInputCustomProperties());
    DefineCount(defines, "PLUGIN_OUTPUT_PARAMS_COUNT", connections.GetHostOutputParams());
    DefineCount(defines, "PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT", connections.GetOutputParams());
    DefineCount(defines, "PLUGIN_OUTPUT_STRINGS_COUNT", connections.GetOutputStrings());
    DefineCount(defines, "PLUGIN_OUTPUT_CURVES_COUNT", connections.GetOutputCurves());
    DefineCount(defines, "PLUGIN_OUTPUT_SURFACES_COUNT", connections.GetOutputSurfaces());
    DefineCount(defines, "PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT", connections.GetOutputCustomProperties());
}

} // namespace Zorvik::Audio::Plugin

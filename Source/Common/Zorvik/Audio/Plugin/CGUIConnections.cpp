/*
 * Fills a connections record from another provider of the same interface, entry by entry, or
 * empties it when there is no provider. Pointers are copied, not the objects behind them, so
 * afterwards both sides answer with the same objects. Only the options are copied by value.
 */
#include "Zorvik/Audio/Plugin/CGUIConnections.h"

namespace Zorvik::Audio::Plugin {

// Both cases run through the same assignments: with a source, each field takes what the getter
// answers, which may itself be null; without one, each pointer is overwritten with null, so none
// survives from an earlier copy. The result is a snapshot, and an entry the source replaces later
// is seen only after another call. A field added to the record needs its line here too, or it
// would keep its old value through both a copy and a reset.
void CGUIConnections::CopyConnections(IPluginGUIConnections* source)
{
    productInfo = source != nullptr ? source->GetProductInfo() : nullptr;
    packageInfo = source != nullptr ? source->GetPackageInfo() : nullptr;
    processInfo = source != nullptr ? source->GetProcessInfo() : nullptr;
    connectedInputs = source != nullptr ? source->GetConnectedInputsCount() : nullptr;
    connectedOutputs = source != nullptr ? source->GetConnectedOutputsCount() : nullptr;
    inputBusses = source != nullptr ? source->GetInputBussesCount() : nullptr;
    outputBusses = source != nullptr ? source->GetOutputBussesCount() : nullptr;
    hostInputParams = source != nullptr ? source->GetHostInputParams() : nullptr;
    inputStrings = source != nullptr ? source->GetInputStrings() : nullptr;
    inputCurves = source != nullptr ? source->GetInputCurves() : nullptr;
    inputSurfaces = source != nullptr ? source->GetInputSurfaces() : nullptr;
    inputCustomProperties = source != nullptr ? source->GetInputCustomProperties() : nullptr;
    hostOutputParams = source != nullptr ? source->GetHostOutputParams() : nullptr;
    outputParams = source != nullptr ? source->GetOutputParams() : nullptr;
    outputStrings = source != nullptr ? source->GetOutputStrings() : nullptr;
    outputCurves = source != nullptr ? source->GetOutputCurves() : nullptr;
    outputSurfaces = source != nullptr ? source->GetOutputSurfaces() : nullptr;
    outputCustomProperties = source != nullptr ? source->GetOutputCustomProperties() : nullptr;
    pluginModel = source != nullptr ? source->GetPluginModel() : nullptr;
    pluginState = source != nullptr ? source->GetPluginState() : nullptr;
    historyManager = source != nullptr ? source->GetHistoryManager() : nullptr;
    midiController = source != nullptr ? source->GetMIDIController() : nullptr;
    defaultSettings = source != nullptr ? source->GetDefaultSettings() : nullptr;
    midiInputDefault = source != nullptr ? source->GetMIDIInputDefault() : nullptr;
    midiOutputDefault = source != nullptr ? source->GetMIDIOutputDefault() : nullptr;
    presetsManager = source != nullptr ? source->GetPresetsManager() : nullptr;
    dataPaths = source != nullptr ? source->GetDataPaths() : nullptr;
    sampleRate = source != nullptr ? source->GetSampleRate() : nullptr;
    maxBlockSize = source != nullptr ? source->GetMaxBlockSize() : nullptr;
    guiThreadCommand = source != nullptr ? source->GetGUIThreadCommand() : nullptr;
    customPropertyInitFactory = source != nullptr ? source->GetCustomPropertyInitFactory() : nullptr;
    customPropertyFactory = source != nullptr ? source->GetCustomPropertyFactory() : nullptr;
    editorOpen = source != nullptr ? source->GetEditorOpen() : nullptr;
    // GetOptions returns an object rather than a pointer, so null cannot stand for absence here
    // and a freshly constructed set of options takes its place.
    options = source != nullptr ? source->GetOptions() : CAudioPluginOptions{};
}

} // namespace Zorvik::Audio::Plugin

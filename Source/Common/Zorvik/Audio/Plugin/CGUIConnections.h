/*
 * Answers the plug-in GUI connections interface from public member pointers, which are either
 * stored directly or taken over together by CopyConnections. Each getter hands back its field
 * unchecked, so a caller must expect null for an entry that has not been filled. The record owns
 * nothing it points to, and the objects must stay alive for as long as the pointers are in use.
 * Fields and getters share no lock, so filling the record and reading it from another thread have
 * to be ordered by the code around it.
 */
#pragma once

#include "Zorvik/Audio/Plugin/IPluginGUIConnections.h"

namespace Zorvik::Audio::Plugin {

// The connections record the plug-in internals fill in: a plain set of pointers, public so
// that the internals can store them, answered as they are. Until the internals connect it,
// every pointer is null and the options are the record's own defaults.
class CGUIConnections : public virtual IPluginGUIConnections {
public:
    CGUIConnections() = default;
    // With copying deleted, another record's entries are taken over as a group through
    // CopyConnections, which accepts any IPluginGUIConnections and not just this class.
    CGUIConnections(const CGUIConnections&) = delete;
    CGUIConnections& operator=(const CGUIConnections&) = delete;

    // Takes every entry through the source's getters; null empties the record and restores
    // the default options.
    void CopyConnections(IPluginGUIConnections* source);

    const DSP::IConstFilterProductInfo* GetProductInfo() override { return productInfo; }
    const IPackageInfo* GetPackageInfo() override { return packageInfo; }
    const DSP::IProcessInfo* GetProcessInfo() override { return processInfo; }
    // The counts are handed out as pointers to value objects, not as numbers, so a caller has to
    // check for null before it asks for the count.
    Core::TIValue<int>* GetConnectedInputsCount() override { return connectedInputs; }
    Core::TIValue<int>* GetConnectedOutputsCount() override { return connectedOutputs; }
    Core::TIValue<int>* GetInputBussesCount() override { return inputBusses; }
    Core::TIValue<int>* GetOutputBussesCount() override { return outputBusses; }
    HostParams* GetHostInputParams() override { return hostInputParams; }
    TInputFactories<DataModel::Objects::IConstStringInfo>* GetInputStrings() override { return inputStrings; }
    TInputFactories<DataModel::Objects::IConstCurveInfo>* GetInputCurves() override { return inputCurves; }
    TInputFactories<DataModel::Objects::IConstSurfaceInfo>* GetInputSurfaces() override { return inputSurfaces; }
    TInputFactories<DataModel::Objects::IConstCustomPropertyInfo>* GetInputCustomProperties() override
    {
        return inputCustomProperties;
    }
    // This entry has the type ConstHostParams, while GetOutputParams gives HostParams. They are
    // separate fields, and one may be null while the other is set.
    ConstHostParams* GetHostOutputParams() override { return hostOutputParams; }
    HostParams* GetOutputParams() override { return outputParams; }
    TOutputFactories<DataModel::Objects::IConstStringInfo>* GetOutputStrings() override { return outputStrings; }
    TOutputFactories<DataModel::Objects::IConstCurveInfo>* GetOutputCurves() override { return outputCurves; }
    TOutputFactories<DataModel::Objects::IConstSurfaceInfo>* GetOutputSurfaces() override { return outputSurfaces; }
    TOutputFactories<DataModel::Objects::IConstCustomPropertyInfo>* GetOutputCustomProperties() override
    {
        return outputCustomProperties;
    }
    IAudioPluginModel* GetPluginModel() override { return pluginModel; }
    Serialization::ISerializable* GetPluginState() override { return pluginState; }
    Serialization::IHistoryManager* GetHistoryManager() override { return historyManager; }
    IMIDIController* GetMIDIController() override { return midiController; }
    IAudioPluginDefaultSettings* GetDefaultSettings() override { return defaultSettings; }
    Core::TIValue<bool>* GetMIDIInputDefault() override { return midiInputDefault; }
    Core::TIValue<bool>* GetMIDIOutputDefault() override { return midiOutputDefault; }
    IPresetsManager* GetPresetsManager() override { return presetsManager; }
    const IAudioPluginDataPath* GetDataPaths() override { return dataPaths; }
    Core::TIValue<double>* GetSampleRate() override { return sampleRate; }
    Core::TIValue<double>* GetMaxBlockSize() override { return maxBlockSize; }
    // Returned by value: a caller that alters the result changes its own copy and not the record.
    CAudioPluginOptions GetOptions() override { return options; }
    Core::ICommand* GetGUIThreadCommand() override { return guiThreadCommand; }
    DataModel::Objects::ICustomPropertyInitFactory* GetCustomPropertyInitFactory() override
    {
        return customPropertyInitFactory;
    }
    ICustomPropertyFactory* GetCustomPropertyFactory() override { return customPropertyFactory; }
    Core::TIValue<bool>* GetEditorOpen() override { return editorOpen; }

    // The null initialisers are what make a newly built record answer null everywhere. These are
    // plain pointers, so destroying the record or overwriting a field releases nothing.
    const DSP::IConstFilterProductInfo* productInfo = nullptr;
    const IPackageInfo* packageInfo = nullptr;
    const DSP::IProcessInfo* processInfo = nullptr;
    // The four counts from here to outputBusses have the same type, so the compiler will not
    // notice if two of them are crossed when the record is filled.
    Core::TIValue<int>* connectedInputs = nullptr;
    Core::TIValue<int>* connectedOutputs = nullptr;
    Core::TIValue<int>* inputBusses = nullptr;
    Core::TIValue<int>* outputBusses = nullptr;
    HostParams* hostInputParams = nullptr;
    // The string, curve, surface and custom property entries each have their own factory type,
    // with different templates for input and output, so storing one in another's field does not
    // normally compile.
    TInputFactories<DataModel::Objects::IConstStringInfo>* inputStrings = nullptr;
    TInputFactories<DataModel::Objects::IConstCurveInfo>* inputCurves = nullptr;
    TInputFactories<DataModel::Objects::IConstSurfaceInfo>* inputSurfaces = nullptr;
    TInputFactories<DataModel::Objects::IConstCustomPropertyInfo>* inputCustomProperties = nullptr;
    ConstHostParams* hostOutputParams = nullptr;
    HostParams* outputParams = nullptr;
    TOutputFactories<DataModel::Objects::IConstStringInfo>* outputStrings = nullptr;
    TOutputFactories<DataModel::Objects::IConstCurveInfo>* outputCurves = nullptr;
    TOutputFactories<DataModel::Objects::IConstSurfaceInfo>* outputSurfaces = nullptr;
    TOutputFactories<DataModel::Objects::IConstCustomPropertyInfo>* outputCustomProperties = nullptr;
    IAudioPluginModel* pluginModel = nullptr;
    Serialization::ISerializable* pluginState = nullptr;
    Serialization::IHistoryManager* historyManager = nullptr;
    IMIDIController* midiController = nullptr;
    IAudioPluginDefaultSettings* defaultSettings = nullptr;
    Core::TIValue<bool>* midiInputDefault = nullptr;
    Core::TIValue<bool>* midiOutputDefault = nullptr;
    IPresetsManager* presetsManager = nullptr;
    const IAudioPluginDataPath* dataPaths = nullptr;
    // The block size is held as a double like the sample rate. The shared type means that swapping
    // the two pointers would compile.
    Core::TIValue<double>* sampleRate = nullptr;
    Core::TIValue<double>* maxBlockSize = nullptr;
    Core::TIValue<bool>* editorOpen = nullptr;
    // The one member held by value: filling it from a source leaves nothing shared with that
    // source.
    CAudioPluginOptions options;
    Core::ICommand* guiThreadCommand = nullptr;
    DataModel::Objects::ICustomPropertyInitFactory* customPropertyInitFactory = nullptr;
    ICustomPropertyFactory* customPropertyFactory = nullptr;
};

} // namespace Zorvik::Audio::Plugin

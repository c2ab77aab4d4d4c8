#pragma once

#include "Zorvik/Audio/Plugin/CAudioPluginOptions.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/CaptureKinds.h"

namespace Zorvik::Core {
class ICommand;
}
namespace Zorvik::Serialization {
class ISerializable;
class IHistoryManager;
} // namespace Zorvik::Serialization
namespace Zorvik::DataModel {
template <class V, class I>
class TICaptureObject;
template <class V, class I>
class TIConstCaptureObject;
template <class V, class I>
class TICaptureObjectFactory;
template <class V, class I>
class TIConstCaptureObjectFactory;
namespace Objects {
class ICustomPropertyInitFactory;
}
} // namespace Zorvik::DataModel
namespace Zorvik::Audio::DSP {
class IConstFilterProductInfo;
class IProcessInfo;
} // namespace Zorvik::Audio::DSP

namespace Zorvik::Audio::Plugin {

class IPackageInfo;
class IAudioPluginModel;
class IMIDIController;
class IAudioPluginDefaultSettings;
class IPresetsManager;
class IAudioPluginDataPath;
class ICustomPropertyFactory;

template <class I>
using TInputFactories =
    Containers::IVector<DataModel::TICaptureObjectFactory<typename DataModel::TCaptureKind<I>::Value, I>>;
template <class I>
using TOutputFactories =
    Containers::IVector<DataModel::TIConstCaptureObjectFactory<typename DataModel::TCaptureKind<I>::Value, I>>;
using HostParams = Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>>;
// Parameters the plug-in writes and everyone else only reads.
using ConstHostParams = Containers::IVector<DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>>;

// Everything of one plug-in instance that a user interface may read, edit or listen to. The
// editor and the plug-in model reach the plug-in only through this; none of it is owned here.
class IPluginGUIConnections {
public:
    virtual const DSP::IConstFilterProductInfo* GetProductInfo() = 0;
    virtual const IPackageInfo* GetPackageInfo() = 0;
    virtual const DSP::IProcessInfo* GetProcessInfo() = 0;
    virtual Core::TIValue<int>* GetConnectedInputsCount() = 0;
    virtual Core::TIValue<int>* GetConnectedOutputsCount() = 0;
    virtual Core::TIValue<int>* GetInputBussesCount() = 0;
    virtual Core::TIValue<int>* GetOutputBussesCount() = 0;
    // "Bypass" first.
    virtual HostParams* GetHostInputParams() = 0;
    virtual TInputFactories<DataModel::Objects::IConstStringInfo>* GetInputStrings() = 0;
    virtual TInputFactories<DataModel::Objects::IConstCurveInfo>* GetInputCurves() = 0;
    virtual TInputFactories<DataModel::Objects::IConstSurfaceInfo>* GetInputSurfaces() = 0;
    virtual TInputFactories<DataModel::Objects::IConstCustomPropertyInfo>* GetInputCustomProperties() = 0;
    virtual ConstHostParams* GetHostOutputParams() = 0;
    // The filter's private output parameters.
    virtual HostParams* GetOutputParams() = 0;
    virtual TOutputFactories<DataModel::Objects::IConstStringInfo>* GetOutputStrings() = 0;
    virtual TOutputFactories<DataModel::Objects::IConstCurveInfo>* GetOutputCurves() = 0;
    virtual TOutputFactories<DataModel::Objects::IConstSurfaceInfo>* GetOutputSurfaces() = 0;
    virtual TOutputFactories<DataModel::Objects::IConstCustomPropertyInfo>* GetOutputCustomProperties() = 0;
    virtual IAudioPluginModel* GetPluginModel() = 0;
    virtual Serialization::ISerializable* GetPluginState() = 0;
    virtual Serialization::IHistoryManager* GetHistoryManager() = 0;
    virtual IMIDIController* GetMIDIController() = 0;
    virtual IAudioPluginDefaultSettings* GetDefaultSettings() = 0;
    virtual Core::TIValue<bool>* GetMIDIInputDefault() = 0;
    virtual Core::TIValue<bool>* GetMIDIOutputDefault() = 0;
    virtual IPresetsManager* GetPresetsManager() = 0;
    virtual const IAudioPluginDataPath* GetDataPaths() = 0;
    virtual Core::TIValue<double>* GetSampleRate() = 0;
    virtual Core::TIValue<double>* GetMaxBlockSize() = 0;
    virtual CAudioPluginOptions GetOptions() = 0;
    // For the editor to run on its own thread when it likes; null when nothing needs it.
    virtual Core::ICommand* GetGUIThreadCommand() = 0;
    virtual DataModel::Objects::ICustomPropertyInitFactory* GetCustomPropertyInitFactory() = 0;
    // Null unless the filter keeps a state of its own.
    virtual ICustomPropertyFactory* GetCustomPropertyFactory() = 0;
    // Whether the editor is open: the editor sets it as it opens and closes, and the filter is
    // told, so that it need not measure what only the editor shows.
    virtual Core::TIValue<bool>* GetEditorOpen() = 0;
    virtual ~IPluginGUIConnections() = default;
};

} // namespace Zorvik::Audio::Plugin

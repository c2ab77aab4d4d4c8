#include "Zorvik/Audio/Plugin/Editor/PluginObjectsExposure.h"

#include "Zorvik/Audio/DSP/IIOConfiguration.h"
#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"
#include "Zorvik/Audio/Plugin/ICustomPropertyFactory.h"
#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/Audio/Plugin/IPluginGUIConnections.h"
#include "Zorvik/CoreUtilities/CCallbackHelper.h"
#include "Zorvik/CoreUtilities/TDestroyAdapter.h"
#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/DataModel/Objects/CCaptureParamTimerProxy.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/DataModel/TCaptureObjectFactoryAdapter.h"
#include "Zorvik/DataModel/TCaptureObjectTimerProxy.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/MetadataListeners.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Model = AppEngine::ISkinModel;

constexpr int kBoolean = 0;
constexpr int kInteger = 1;
constexpr int kReal = 2;
constexpr int kEnumeration = 3;
// The maximum of a channel or bus count when the plug-in tells none.
constexpr int kUnknownCount = std::numeric_limits<int>::max();

// The model's operations that register a writable, respectively read-only, timer proxy of a kind.
template <class IInfo>
using TAddProxy = bool (Model::*)(const char*,
                                  Model::TTimerProxy<DataModel::Objects::TIConstCaptureOf<IInfo>,
                                                     DataModel::Objects::TICaptureOf<IInfo>>*,
                                  Model::Filter, bool);
template <class IInfo>
using TAddConstProxy = bool (Model::*)(const char*,
                                       Model::TConstTimerProxy<DataModel::Objects::TIConstCaptureOf<IInfo>>*,
                                       Model::Filter, bool);

CParamInfo Described(const char* name, int type, double min, double max, double defaultValue = 0.0,
                     const char* unit = "")
{
    CParamInfo info;
    info.SetName(name);
    info.SetType(type);
    info.SetUnit(unit);
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefaultValue(defaultValue);
    return info;
}

std::string Indexed(const char* prefix, int index, const char* suffix = "")
{
    return prefix + std::to_string(index) + suffix;
}

int BussesMaximum(const DSP::IProcessInfo* process, bool inputs)
{
    if (process == nullptr)
        return kUnknownCount;
    const auto count = [inputs](const DSP::IIOConfiguration& configuration) {
        return (inputs ? configuration.GetInputBusses() : configuration.GetOutputBusses()).GetCount();
    };
    int maximum = count(*process);
    const auto& configurations = process->GetConfigurations();
    for (int i = 0; i < configurations.GetCount(); ++i)
        maximum = std::max(maximum, count(*configurations.GetAt(i)));
    return maximum;
}

class CPluginObjectsExposer {
public:
    CPluginObjectsExposer(IPluginGUIConnections& connections, AppEngine::ISkinModel& model,
                          AppEngine::ISkinModelExposure* exposure, bool poll)
        : m_connections(connections), m_model(model), m_exposure(exposure), m_poll(poll)
    {
    }

    Core::ICommand* valueListener = nullptr;
    Core::ICommand* secondValueListener = nullptr;
    Core::ICommand* midiInputListener = nullptr;
    Core::ICommand* midiOutputListener = nullptr;

    void ExposeFixedValues()
    {
        const DSP::IProcessInfo* process = m_connections.GetProcessInfo();
        const double maxReal = std::numeric_limits<double>::max();
        const int inputs = process != nullptr ? process->GetInputs().GetCount() : kUnknownCount;
        const int outputs = process != nullptr ? process->GetOutputs().GetCount() : kUnknownCount;
        ExposeFixedValue("dsp.sample_rate", m_connections.GetSampleRate(), "Sample Rate", kReal, maxReal, "Hz");
        ExposeFixedValue("dsp.max_block_size", m_connections.GetMaxBlockSize(), "Max Block Size", kReal, maxReal,
                         "samples");
        ExposeFixedValue("dsp.connected_inputs_count", m_connections.GetConnectedInputsCount(),
                         "Connected Audio Inputs", kInteger, inputs);
        ExposeFixedValue("dsp.connected_outputs_count", m_connections.GetConnectedOutputsCount(),
                         "Connected Audio Outputs", kInteger, outputs);
        ExposeFixedValue("dsp.input_busses_count", m_connections.GetInputBussesCount(), "Audio Input Busses",
                         kInteger, BussesMaximum(process, true));
        ExposeFixedValue("dsp.output_busses_count", m_connections.GetOutputBussesCount(), "Audio Output Busses",
                         kInteger, BussesMaximum(process, false));
    }

    void ExposeState()
    {
        ICustomPropertyFactory* factory = m_connections.GetCustomPropertyFactory();
        if (factory == nullptr || !Accepts("dsp.state"))
            return;
        m_model.AddCustomProperty("dsp.state", factory->CreateCustomProperty(), m_exposure, true);
    }

    void ExposeParams()
    {
        if (HostParams* inputs = m_connections.GetHostInputParams()) {
            for (int i = 0; i < inputs->GetCount(); ++i)
                ExposeInputParam(Indexed("dsp.input", i), inputs->GetAt(i));
        }
        if (ConstHostParams* outputs = m_connections.GetHostOutputParams()) {
            for (int i = 0; i < outputs->GetCount(); ++i)
                ExposeOutputParam(Indexed("dsp.output", i), outputs->GetAt(i));
        }
        if (HostParams* privateOutputs = m_connections.GetOutputParams()) {
            for (int i = 0; i < privateOutputs->GetCount(); ++i)
                ExposeOutputParam(Indexed("dsp.private_output", i), privateOutputs->GetAt(i));
        }
    }

    // Texts, curves, surfaces and custom properties, in the order their names are listed.
    void ExposeCollections()
    {
        using namespace DataModel::Objects;
        ExposeInputs<IConstCurveInfo>("dsp.input_curve", m_connections.GetInputCurves(), &Model::AddCurveTimerProxy);
        ExposeOutputs<IConstCurveInfo>("dsp.output_curve", m_connections.GetOutputCurves(),
                                       &Model::AddConstCurveTimerProxy);
        ExposeInputs<IConstStringInfo>("dsp.input_string", m_connections.GetInputStrings(),
                                       &Model::AddStringTimerProxy);
        ExposeOutputs<IConstStringInfo>("dsp.output_string", m_connections.GetOutputStrings(),
                                        &Model::AddConstStringTimerProxy);
        ExposeInputs<IConstSurfaceInfo>("dsp.input_surface", m_connections.GetInputSurfaces(),
                                        &Model::AddSurfaceTimerProxy);
        ExposeOutputs<IConstSurfaceInfo>("dsp.output_surface", m_connections.GetOutputSurfaces(),
                                         &Model::AddConstSurfaceTimerProxy);
        ExposeInputs<IConstCustomPropertyInfo>("dsp.input_property", m_connections.GetInputCustomProperties(),
                                               &Model::AddCustomPropertyTimerProxy,
                                               &Model::AddConstCustomPropertyTimerProxy);
        ExposeOutputs<IConstCustomPropertyInfo>("dsp.output_property", m_connections.GetOutputCustomProperties(),
                                                &Model::AddConstCustomPropertyTimerProxy);
    }

    void ExposeMIDI()
    {
        IMIDIController* controller = m_connections.GetMIDIController();
        if (controller == nullptr)
            return;
        ExposeLastMessage(controller->GetLastCCMessage());
        if (HostParams* inputs = m_connections.GetHostInputParams())
            ExposeCCSettings("midi.input", controller->GetInputCCSettings(), *inputs, midiInputListener);
        if (ConstHostParams* outputs = m_connections.GetHostOutputParams())
            ExposeCCSettings("midi.output", controller->GetOutputCCSettings(), *outputs, midiOutputListener);
    }

private:
    bool Accepts(const std::string& name) const { return m_exposure == nullptr || m_exposure->HasName(name.c_str()); }

    // The guard is disconnected with the model, before the model destroys what it listens to.
    void Listen(Core::IEventProvider* event, Core::ICommand* listener)
    {
        if (listener != nullptr)
            m_model.AddDisconnectable(new CoreUtilities::CCallbackHelper(event, listener), true);
    }

    // Owned objects are destroyed in the order they were given, so what a proxy listens to
    // is handed over after the proxy.
    template <class T> void Own(T* object) { m_model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object)); }

    template <class V>
    void ExposeFixedValue(const char* name, Core::TIValue<V>* value, const char* title, int type, double max,
                          const char* unit = "")
    {
        if (value == nullptr || !Accepts(name))
            return;
        auto* wrapper = DataModel::CreateConstCaptureValueWrapper<Core::TIValue<V>, IConstParamInfo, CParamInfo, V>(
            value, Described(title, type, 0.0, max, 0.0, unit), &Core::TIConstValue<V>::GetValue,
            value->GetValueChangedEvent(), nullptr);
        auto* proxy = new CConstCaptureParamTimerProxy(wrapper, m_model.GetTimerProvider());
        proxy->SetPollTarget(m_poll);
        m_model.AddConstParamTimerProxy(name, proxy, m_exposure, true);
        Own(wrapper);
    }

    void ExposeInputParam(const std::string& name, DataModel::Objects::ICaptureParam* param)
    {
        if (param == nullptr || !Accepts(name))
            return;
        auto* proxy = new CCaptureParamTimerProxy(param, m_model.GetTimerProvider());
        proxy->SetPollTarget(m_poll);
        m_model.AddParamTimerProxy(name.c_str(), proxy, m_exposure, true);
        Listen(proxy->GetValueChangedEvent(), valueListener);
        if (param->GetInfo().GetType() != kEnumeration)
            Listen(proxy->GetValueChangedEvent(), secondValueListener);
        ExposePauseSwitch(name, proxy);
        AppEngine::ConnectMetadataListeners(m_model, proxy->GetInfo(), valueListener, secondValueListener);
    }

    // Each proxy copies its factory's value under the factory's lock, the one the audio side
    // writes under. With addReadOnly, an item whose description is marked read-only gets a
    // read-only proxy under its name and the writable one under the name followed by ".rw".
    template <class IInfo>
    void ExposeInputs(const char* prefix, TInputFactories<IInfo>* factories, TAddProxy<IInfo> add,
                      TAddConstProxy<IInfo> addReadOnly = nullptr)
    {
        if (factories == nullptr)
            return;
        for (int i = 0; i < factories->GetCount(); ++i) {
            auto* factory = factories->GetAt(i);
            std::string name = Indexed(prefix, i);
            if (factory == nullptr || !Accepts(name))
                continue;
            auto* adapter = new DataModel::TCaptureObjectFactoryAdapter<IInfo>(factory);
            if (addReadOnly != nullptr && DataModel::IsReadOnlyObject(&factory->GetInfo())) {
                auto* readOnly =
                    new DataModel::TConstCaptureObjectTimerProxy<IInfo>(adapter, m_model.GetTimerProvider(), factory);
                (m_model.*addReadOnly)(name.c_str(), readOnly, m_exposure, true);
                name += ".rw";
            }
            auto* proxy = new DataModel::TCaptureObjectTimerProxy<IInfo>(adapter, m_model.GetTimerProvider(), factory);
            (m_model.*add)(name.c_str(), proxy, m_exposure, true);
            Own(adapter);
            Listen(proxy->GetValueChangedEvent(), valueListener);
            Listen(proxy->GetValueChangedEvent(), secondValueListener);
            ExposePauseSwitch(name, proxy);
            AppEngine::ConnectMetadataListeners(m_model, proxy->GetInfo(), valueListener, secondValueListener);
        }
    }

    template <class IInfo>
    void ExposeOutputs(const char* prefix, TOutputFactories<IInfo>* factories, TAddConstProxy<IInfo> add)
    {
        if (factories == nullptr)
            return;
        for (int i = 0; i < factories->GetCount(); ++i) {
            auto* factory = factories->GetAt(i);
            const std::string name = Indexed(prefix, i);
            if (factory == nullptr || !Accepts(name))
                continue;
            auto* adapter = new DataModel::TConstCaptureObjectFactoryAdapter<IInfo>(factory);
            auto* proxy =
                new DataModel::TConstCaptureObjectTimerProxy<IInfo>(adapter, m_model.GetTimerProvider(), factory);
            (m_model.*add)(name.c_str(), proxy, m_exposure, true);
            Own(adapter);
            ExposePauseSwitch(name, proxy);
        }
    }

    void ExposeOutputParam(const std::string& name, DataModel::Objects::IConstCaptureParam* param)
    {
        if (param == nullptr || !Accepts(name))
            return;
        auto* proxy = new CConstCaptureParamTimerProxy(param, m_model.GetTimerProvider());
        proxy->SetPollTarget(m_poll);
        m_model.AddConstParamTimerProxy(name.c_str(), proxy, m_exposure, true);
        ExposePauseSwitch(name, proxy);
    }

    // "<name>.paused" reads and writes whether the proxy's refresh is stopped.
    template <class TProxy> void ExposePauseSwitch(const std::string& objectName, TProxy* proxy)
    {
        const std::string name = objectName + ".paused";
        if (!Accepts(name))
            return;
        auto* pause = DataModel::CreateCaptureValueWrapper<TProxy, IConstParamInfo, CParamInfo, bool>(
            proxy, Described(name.c_str(), kBoolean, 0.0, 1.0), &TProxy::IsPaused, &TProxy::SetPaused, nullptr, nullptr);
        m_model.AddParam(name.c_str(), pause, m_exposure, true);
    }

    void ExposeLastMessage(IConstMIDICCMessage* message)
    {
        if (message == nullptr)
            return;
        auto* proxy = new CConstMIDICCMessageTimerProxy(message, m_model.GetTimerProvider());
        Own(proxy);
        auto* object = new Runtime::CDynamicObject(1);
        object->AddRefreshTime(proxy, false);
        m_model.GetObjects()->AddObject("midi.last_message", object, true);

        const auto field = [&](const char* name, int (IConstMIDICCMessage::*getter)() const, const CParamInfo& info) {
            if (!Accepts(name))
                return;
            m_model.AddConstParam(name,
                                  DataModel::CreateConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo,
                                                                            CParamInfo, int>(
                                      proxy, info, getter, proxy->GetChangedEvent(), nullptr),
                                  m_exposure, true);
        };
        field("midi.last_message.channel", &IConstMIDICCMessage::GetChannel,
              Described("Channel", kInteger, 1.0, 16.0, 1.0));
        field("midi.last_message.cc", &IConstMIDICCMessage::GetNumber, Described("CC", kInteger, 0.0, 127.0));
    }

    // Setting %d belongs to parameter %d: only indexes that both vectors hold are published.
    template <class TParams>
    void ExposeCCSettings(const char* prefix, Containers::IVector<IMIDICCSetting>& settings, TParams& params,
                          Core::ICommand* midiListener)
    {
        const int count = std::min(settings.GetCount(), params.GetCount());
        for (int i = 0; i < count; ++i) {
            IMIDICCSetting* setting = settings.GetAt(i);
            auto* param = params.GetAt(i);
            if (setting == nullptr || param == nullptr)
                continue;
            const IConstParamInfo& info = param->GetInfo();
            const std::string base = Indexed(prefix, i);
            const std::string title = info.GetName() != nullptr ? info.GetName() : "";

            ExposeSetting<int>(base + ".channel", setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                               midiListener, [&](CParamInfo& d) {
                                   d.CopyFrom(Described((title + " Channel").c_str(), kInteger, 0.0, 16.0));
                                   d.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), 1);
                               });
            ExposeSetting<int>(base + ".cc", setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber,
                               midiListener, [&](CParamInfo& d) {
                                   d.CopyFrom(Described((title + " CC").c_str(), kInteger, 0.0, 127.0, 65.0));
                                   d.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), 1);
                               });
            ExposeSetting<double>(base + ".min", setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin,
                                  midiListener, [&](CParamInfo& d) {
                                      d.CopyFrom(info);
                                      d.SetName((title + " min").c_str());
                                  });
            ExposeSetting<double>(base + ".max", setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax,
                                  midiListener, [&](CParamInfo& d) {
                                      d.CopyFrom(info);
                                      d.SetName((title + " max").c_str());
                                  });
            ExposeSetting<bool>(base + ".enabled", setting, &IMIDICCSetting::IsMIDIEnabled, &IMIDICCSetting::EnableMIDI,
                                midiListener, [&](CParamInfo& d) {
                                    d.CopyFrom(Described((title + " Enabled").c_str(), kBoolean, 0.0, 1.0));
                                    d.SetValueToText(new DataModel::Objects::CEnumToText("Off;On", 0), 1);
                                });
        }
    }

    template <class TProperty, class Describer>
    void ExposeSetting(const std::string& name, IMIDICCSetting* setting, TProperty (IMIDICCSetting::*getter)() const,
                       void (IMIDICCSetting::*setter)(TProperty), Core::ICommand* midiListener, Describer describe)
    {
        if (!Accepts(name))
            return;
        CParamInfo info;
        describe(info);
        auto* wrapper = DataModel::CreateCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, TProperty>(
            setting, info, getter, setter, setting->GetChangedEvent(), nullptr);
        auto* proxy = new CCaptureParamTimerProxy(wrapper, m_model.GetTimerProvider());
        proxy->SetPollTarget(m_poll);
        m_model.AddParamTimerProxy(name.c_str(), proxy, m_exposure, true);
        Own(wrapper);
        Listen(proxy->GetValueChangedEvent(), valueListener);
        Listen(proxy->GetValueChangedEvent(), secondValueListener);
        Listen(proxy->GetValueChangedEvent(), midiListener);
    }

    IPluginGUIConnections& m_connections;
    AppEngine::ISkinModel& m_model;
    AppEngine::ISkinModelExposure* m_exposure;
    bool m_poll;
};

} // namespace

void ExposePluginObjects(IPluginGUIConnections& connections, AppEngine::ISkinModel& model,
                         AppEngine::ISkinModelExposure* exposure, Core::ICommand* valueListener,
                         Core::ICommand* secondValueListener, Core::ICommand* midiInputListener,
                         Core::ICommand* midiOutputListener, bool pollValues)
{
    CPluginObjectsExposer exposer(connections, model, exposure, pollValues);
    exposer.valueListener = valueListener;
    exposer.secondValueListener = secondValueListener;
    exposer.midiInputListener = midiInputListener;
    exposer.midiOutputListener = midiOutputListener;
    exposer.ExposeFixedValues();
    exposer.ExposeState();
    exposer.ExposeParams();
    exposer.ExposeCollections();
    exposer.ExposeMIDI();
}

} // namespace Zorvik::Audio::Plugin

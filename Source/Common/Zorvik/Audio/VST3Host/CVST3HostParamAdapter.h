#pragma once

#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/Plugin/IParamVisibility.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/IParamPositionMapper.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"
#include "Zorvik/System/CMTEventProvider.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <memory>
#include <string>

namespace Zorvik::Audio::VSTHost {
class CVSTEffectFailure;
}

namespace Zorvik::Audio::VST3Host {

// One exposed parameter of a hosted VST 3 controller as a capture object. Its value is the
// controller's plain value; what goes to the plug-in is normalized (0..1) and also written
// into the collection's value entry, which the processor compares with what it last sent.
// A parameter the controller flags kIsHidden says so: it stays exposed at its index, but lists
// for the user leave it out.
class CVST3HostParamAdapter : public virtual Plugin::IAudioProcessor::Param, public virtual Plugin::IParamVisibility {
public:
    // Its description, text conversion and range, all asked of the controller.
    class CVST3ParamInfoAdapter;

    // Maps plain values to control positions through the controller's normalization.
    class CVST3PositionMapper : public virtual DataModel::Objects::IParamPositionMapper {
    public:
        explicit CVST3PositionMapper(const CVST3HostParamAdapter* param = nullptr) : m_param(param) {}
        double ValueToPosition(double value) const override;
        double PositionToValue(double position) const override;
        IParamPositionMapper* Clone() const override { return new CVST3PositionMapper(m_param); }

    private:
        const CVST3HostParamAdapter* m_param;
    };

    class CVST3ParamInfoAdapter : public virtual DataModel::Objects::IConstParamInfo,
                                  public virtual DataModel::Objects::IParamValueToText {
    public:
        explicit CVST3ParamInfoAdapter(const CVST3HostParamAdapter* param = nullptr);

        const char* GetName() const override { return m_name.c_str(); }
        const char* GetComment() const override { return m_name.c_str(); }
        const Runtime::IClonableNamedObjectsFactory* GetMetadata() const override { return nullptr; }
        Core::IEventProvider* GetChangedEvent() override { return &m_changedEvent; }

        int GetType() const override;
        const char* GetUnit() const override { return m_unit.empty() ? nullptr : m_unit.c_str(); }
        const DataModel::Objects::IParamValueToText* GetValueToText() const override { return this; }
        const DataModel::Objects::IParamPositionMapper* GetPositionMapper() const override { return &m_mapper; }
        double GetMin() const override;
        double GetDefaultValue() const override;
        double GetMax() const override;

        void ValueToText(double value, char*& text) const override;
        bool TextToValue(const char* text, double& value) const override;
        IParamValueToText* Clone() const override { return new CVST3ParamInfoAdapter(m_param); }

    private:
        const CVST3HostParamAdapter* m_param;
        std::string m_unit;
        std::string m_name;
        Core::CEventProvider m_changedEvent;
        CVST3PositionMapper m_mapper;
    };

    CVST3HostParamAdapter();
    CVST3HostParamAdapter(const CVST3HostParamAdapter&) = delete;
    CVST3HostParamAdapter& operator=(const CVST3HostParamAdapter&) = delete;

    // A null controller (its description could not be read) leaves the parameter answering
    // 0 without calling anything.
    // value is the collection's entry of this parameter; changed is raised after each write of it.
    // The calls into the controller are fenced with the plug-in's failure record.
    void Connect(Steinberg::Vst::IEditController* controller, int index, const Steinberg::Vst::ParameterInfo& info,
                 std::atomic<double>* value, std::atomic<bool>* changed, VSTHost::CVSTEffectFailure& failure);
    void Disconnect();

    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChangedEvent; }
    double GetValue() const override;
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCaptureEvent; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCaptureEvent; }
    bool IsCaptured() const override { return m_captured.load() == 1; }
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return *m_info; }
    DataModel::Objects::IConstParamInfo& GetInfo() override { return *m_info; }
    // Does nothing when the value normalizes to the controller's current one; notifies once,
    // also when the plug-in answers the change with an edit of its own.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;

    bool IsHidden() const override
    {
        return (m_parameterInfo.flags & Steinberg::Vst::ParameterInfo::kIsHidden) != 0;
    }

    // Sets the plug-in's value without comparing and without notifying.
    void ApplyValue(double value);
    // The plug-in edited the value: notifies unless a notification or SetValue is running.
    void NotifyEdited();

    int GetIndex() const { return m_index; }
    const Steinberg::Vst::ParameterInfo& GetParameterInfo() const { return m_parameterInfo; }

private:
    friend class CVST3ParamInfoAdapter;
    friend class CVST3PositionMapper;
    double ToPlain(double normalized) const;
    double ToNormalized(double plain) const;
    void SetNormalizedInController(double normalized);
    // A call into the controller, as the parameter's calls come from any thread (a block's among
    // them): its failure is told once the slot lets the plug-in go. False without a controller.
    template <typename Call>
    bool CallController(const char* call, Call&& run) const;

    int m_index = -1;
    Steinberg::Vst::ParameterInfo m_parameterInfo {};
    Steinberg::Vst::IEditController* m_controller = nullptr;
    VSTHost::CVSTEffectFailure* m_failure = nullptr;
    System::CMTEventProvider m_valueChangedEvent;
    System::CMTEventProvider m_beginCaptureEvent;
    System::CMTEventProvider m_endCaptureEvent;
    std::atomic<int> m_captured {0};
    std::atomic<int> m_notificationDepth {0};
    // Made again by Connect, once the description is known.
    std::unique_ptr<CVST3ParamInfoAdapter> m_info;
    std::atomic<double>* m_value = nullptr;
    std::atomic<bool>* m_changed = nullptr;
};

} // namespace Zorvik::Audio::VST3Host

#pragma once

#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/CLinearPositionMapper.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"
#include "Zorvik/System/CMTEventProvider.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Audio::VSTHost {

// One parameter of a hosted VST 2 plug-in as a capture object. It keeps no copy of the value:
// reads ask the plug-in, writes go to it and come back through the host callback, which
// notifies the events.
class CVSTHostParamAdapter : public virtual DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo> {
public:
    // The description: the plug-in's name and unit of the parameter, normalised 0 to 1.
    class CVSTParamInfoAdapter : public virtual DataModel::Objects::IConstParamInfo,
                                 public virtual DataModel::Objects::IParamValueToText {
    public:
        explicit CVSTParamInfoAdapter(const CVSTHostParamAdapter& param);

        const char* GetName() const override { return m_name.c_str(); }
        const char* GetComment() const override { return ""; }
        const Runtime::IClonableNamedObjectsFactory* GetMetadata() const override { return nullptr; }
        Core::IEventProvider* GetChangedEvent() override { return &m_changed; }

        int GetType() const override { return 2; }
        const char* GetUnit() const override { return m_unit.c_str(); }
        const IParamValueToText* GetValueToText() const override { return this; }
        const DataModel::Objects::IParamPositionMapper* GetPositionMapper() const override { return &m_mapper; }
        double GetMin() const override { return 0.0; }
        double GetDefaultValue() const override { return 0.0; }
        double GetMax() const override { return 1.0; }

        // The plug-in's own text for the value the parameter has now; "%.2f" of any other.
        void ValueToText(double value, char*& text) const override;
        bool TextToValue(const char* text, double& value) const override;
        IParamValueToText* Clone() const override { return new CVSTParamInfoAdapter(m_param); }

    private:
        const CVSTHostParamAdapter& m_param;
        std::string m_unit;
        std::string m_name;
        Core::CEventProvider m_changed;
        DataModel::Objects::CLinearPositionMapper m_mapper{2, 0.0, 1.0};
    };

    CVSTHostParamAdapter(Platform::Vst2::AEffect* effect, int index, Platform::Vst2::audioMasterCallback host);

    double GetValue() const override;
    // A value the plug-in already has changes nothing.
    void SetValue(double value) override;
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_captured; }
    void BeginCapture() override;
    void EndCapture() override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_info; }
    DataModel::Objects::IConstParamInfo& GetInfo() override { return m_info; }

    // What the plug-in reports through the host callback.
    void OnAutomate() { m_valueChanged.Notify(); }
    void OnBeginEdit();
    void OnEndEdit();

    Platform::Vst2::AEffect* GetEffect() const { return m_effect; }
    int GetIndex() const { return m_index; }

private:
    Platform::Vst2::AEffect* m_effect;
    int m_index;
    System::CMTEventProvider m_valueChanged;
    System::CMTEventProvider m_beginCapture;
    System::CMTEventProvider m_endCapture;
    bool m_captured = false;
    Platform::Vst2::audioMasterCallback m_host;
    CVSTParamInfoAdapter m_info;
};

// The plug-in's parameters in index order, built once: the count does not follow later
// changes of the plug-in's.
class CVSTHostParamsAdapter : public virtual Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>> {
public:
    using Param = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    CVSTHostParamsAdapter(Platform::Vst2::AEffect* effect, Platform::Vst2::audioMasterCallback host);

    int GetCount() const override { return static_cast<int>(m_params.size()); }
    const Param* GetAt(int index) const override { return Find(index); }
    Param* GetAt(int index) override { return Find(index); }
    // Null outside the parameters.
    CVSTHostParamAdapter* Find(int index) const;

private:
    std::vector<std::unique_ptr<CVSTHostParamAdapter>> m_params;
};

} // namespace Zorvik::Audio::VSTHost

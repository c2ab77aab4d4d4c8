#pragma once

#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Core/CStepGrowthStrategy.h"
#include "Zorvik/Core/TAssignCopier.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"

#include <cstdint>

namespace Zorvik::Audio::DSP {

// A filter's descriptions of one kind, owned by value; the derived filter fills them in its
// constructor and they do not change afterwards.
template <class TInfo, class TInterface>
using TFilterInfos = CoreUtilities::TDynamicCollection<
    TInfo, TInterface, Containers::IVector<TInterface>,
    Core::TDynamicVector<TInfo, Core::CStepGrowthStrategy, Core::TAssignCopier<TInfo>>>;

// Everything of IFilter that is not specific to one processor. A concrete filter fills the
// description collections in its constructor, provides Clone, GetProductInfo and
// GetProcessInfo, and overrides the hooks it needs, OnProcess at least.
//
// The tail: after a block with sound, silent blocks keep running until the silent samples
// since that block reach the tail size (the block that crosses it still runs in full); after
// that, silent blocks are skipped: the outputs are cleared, the block's input values are
// still applied, its MIDI is not delivered. A filter that has not processed sound since its
// set-up is not run on silence unless its tail is endless or it wants silence.
class CBaseCoreDSPFilter : public virtual IFilter {
public:
    CBaseCoreDSPFilter() = default;
    CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other);
    CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;

    void Setup(double sampleRate, const FilterSetupData& setup) override;
    void Suspend() override {}

    const ParamInfos& GetInputParams() const override { return m_inputParams; }
    const StringInfos& GetInputStrings() const override { return m_inputStrings; }
    const CurveInfos& GetInputCurves() const override { return m_inputCurves; }
    const SurfaceInfos& GetInputSurfaces() const override { return m_inputSurfaces; }
    const CustomPropertyInfos& GetInputCustomProperties() const override { return m_inputCustomProperties; }
    // Hands the parameter values to OnInputParamsChanged when any parameter changed; the other
    // kinds are left to filters that override this.
    void UpdateInputs(const IConstFilterProperties& properties) override;

    const IIOConfiguration* GetIOConfiguration() const override;
    int GetTailSize() const override { return m_tailSize; }
    int GetLatency() const override { return m_latency; }

    void Process(const FilterProcessData& data) override;
    bool ProcessSilence(const FilterProcessData& data) override;

    std::intptr_t CallExtension(std::intptr_t a, std::intptr_t b, std::intptr_t c) override
    {
        return OnExtensionCall(a, b, c);
    }
    bool HandlesBypass() const override { return false; }
    void SetBypass(bool bypassed) override { m_bypassed = bypassed; }
    Serialization::ISerializable* GetDSPState() override { return nullptr; }
    IOutputDataSync* GetOutputDataSync() override { return nullptr; }
    void ComputeOutputData() override;
    void RefreshOutputObjects() override {}

    const ParamInfos& GetOutputParams() const override { return m_outputParams; }
    const Containers::IConstValueVector<double>& GetOutputParamValues() const override;
    const ParamInfos& GetPrivateOutputParams() const override { return m_privateOutputParams; }
    const Containers::IConstValueVector<double>& GetPrivateOutputParamValues() const override;
    const StringInfos& GetOutputStrings() const override { return m_outputStrings; }
    const Containers::IConstValueVector<const char*>& GetOutputStringValues() const override;
    ChangeFlags& GetOutputStringChanges() override;
    const CurveInfos& GetOutputCurves() const override { return m_outputCurves; }
    const Containers::IConstValueVector<const Math::IFunction*>& GetOutputCurveValues() const override;
    ChangeFlags& GetOutputCurveChanges() override;
    const SurfaceInfos& GetOutputSurfaces() const override { return m_outputSurfaces; }
    const Containers::IConstValueVector<const Math::IBinaryFunction*>& GetOutputSurfaceValues() const override;
    ChangeFlags& GetOutputSurfaceChanges() override;
    const CustomPropertyInfos& GetOutputCustomProperties() const override { return m_outputCustomProperties; }
    const Containers::IConstValueVector<const DataModel::Objects::IDynamicPropertyValue*>&
    GetOutputCustomPropertyValues() const override;
    ChangeFlags& GetOutputCustomPropertyChanges() override;

    void* GetExtensionObject() override { return nullptr; }
    int GetExtensionValue() override { return -1; }

protected:
    using ParamInfoList = TFilterInfos<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
    using StringInfoList = TFilterInfos<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo>;
    using CurveInfoList = TFilterInfos<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;
    using SurfaceInfoList = TFilterInfos<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo>;
    using CustomPropertyInfoList =
        TFilterInfos<DataModel::Objects::CCustomPropertyInfo, DataModel::Objects::IConstCustomPropertyInfo>;

    virtual std::intptr_t OnExtensionCall(std::intptr_t, std::intptr_t, std::intptr_t) { return 0; }
    virtual void OnInputParamsChanged(const Containers::IConstValueVector<double>&) {}
    virtual void OnSilenceSkipped(int) {}
    virtual void OnComputeOutputData() {}
    virtual void OnOutputDataComputed() {}
    // -1 for the main configuration.
    virtual int GetIOConfigurationIndex() const { return m_ioConfigurationIndex; }
    virtual void OnSetup(const FilterSetupData&) {}
    // Last step of every Setup.
    virtual void Reset() {}
    virtual void OnProcess(const FilterProcessData&) {}
    // True: run on silent input whatever the tail.
    virtual bool WantSilence() { return false; }
    // Just before OnProcess, for blocks with inputs and outputs.
    virtual void OnPrepareProcess(Containers::IVector<IAudioStream>*, Containers::IVector<IAudioStream>*, int,
                                  const IConstFilterPropertiesVariations*)
    {
    }

    double m_sampleRate = 0.0;
    // Samples of output after the input fell silent; negative: endless.
    int m_tailSize = 0;
    int m_latency = 0;
    bool m_bypassed = false;
    // Channels in use after Setup.
    int m_inputsCount = 0;
    int m_outputsCount = 0;
    ParamInfoList m_inputParams;
    StringInfoList m_inputStrings;
    CurveInfoList m_inputCurves;
    SurfaceInfoList m_inputSurfaces;
    CustomPropertyInfoList m_inputCustomProperties;
    ParamInfoList m_outputParams;
    // Published to the plug-in's model and editor only, never to the host.
    ParamInfoList m_privateOutputParams;
    StringInfoList m_outputStrings;
    CurveInfoList m_outputCurves;
    SurfaceInfoList m_outputSurfaces;
    CustomPropertyInfoList m_outputCustomProperties;
    // Silent samples met since the last block with sound.
    std::int64_t m_silentSamplesCount = 0;
    // A block with samples went through Process since the last Setup.
    bool m_audioProcessed = false;
    int m_ioConfigurationIndex = -1;
};

} // namespace Zorvik::Audio::DSP

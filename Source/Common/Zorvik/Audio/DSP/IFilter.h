#pragma once

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/FilterData.h"
#include "Zorvik/Audio/DSP/IIOConfiguration.h"
#include "Zorvik/Audio/DSP/IOutputDataSync.h"
#include "Zorvik/Containers/IConstValueVector.h"
#include "Zorvik/DataModel/Objects/IConstCurveInfo.h"
#include "Zorvik/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/IConstStringInfo.h"
#include "Zorvik/DataModel/Objects/IConstSurfaceInfo.h"

#include <cstdint>

namespace Zorvik::Serialization {
class ISerializable;
}

namespace Zorvik::Audio::DSP {

// The one contract between a DSP processor and the code that drives it. A filter describes
// its input and output objects once, in its constructor; values travel separately, parallel
// to the descriptions.
//
// Process, ProcessSilence, SetBypass, HandlesBypass and GetLatency run on the audio thread;
// Setup, Suspend and UpdateInputs come under the same process lock as the blocks, so none of
// them overlaps a block. The output values and change flags are read by the caller right
// after ComputeOutputData; it clears a flag once it has copied the value.
class IFilter {
public:
    using ParamInfos = Containers::IConstVector<DataModel::Objects::IConstParamInfo>;
    using StringInfos = Containers::IConstVector<DataModel::Objects::IConstStringInfo>;
    using CurveInfos = Containers::IConstVector<DataModel::Objects::IConstCurveInfo>;
    using SurfaceInfos = Containers::IConstVector<DataModel::Objects::IConstSurfaceInfo>;
    using CustomPropertyInfos = Containers::IConstVector<DataModel::Objects::IConstCustomPropertyInfo>;
    using ChangeFlags = Containers::IVector<Core::IDirty>;

    // A new filter the caller owns, in the same state.
    virtual IFilter* Clone() const = 0;
    virtual const IConstFilterProductInfo* GetProductInfo() const = 0;
    virtual void Setup(double sampleRate, const FilterSetupData& setup) = 0;
    // The host suspends processing.
    virtual void Suspend() = 0;

    virtual const ParamInfos& GetInputParams() const = 0;
    virtual const StringInfos& GetInputStrings() const = 0;
    virtual const CurveInfos& GetInputCurves() const = 0;
    virtual const SurfaceInfos& GetInputSurfaces() const = 0;
    virtual const CustomPropertyInfos& GetInputCustomProperties() const = 0;
    // Takes the values whose change flags are set.
    virtual void UpdateInputs(const IConstFilterProperties& properties) = 0;

    virtual const IProcessInfo* GetProcessInfo() const = 0;
    // The configuration in use; may be null.
    virtual const IIOConfiguration* GetIOConfiguration() const = 0;
    // Samples of output after the input fell silent; negative: endless.
    virtual int GetTailSize() const = 0;
    virtual int GetLatency() const = 0;

    virtual void Process(const FilterProcessData& data) = 0;
    // Called instead of Process for a block whose inputs are all silent; true when the filter ran.
    virtual bool ProcessSilence(const FilterProcessData& data) = 0;

    virtual std::intptr_t CallExtension(std::intptr_t a, std::intptr_t b, std::intptr_t c) = 0;
    // True: the bypass manager hands every block straight to the filter.
    virtual bool HandlesBypass() const = 0;
    virtual void SetBypass(bool bypassed) = 0;
    // The filter's own state, when it keeps one; may be null.
    virtual Serialization::ISerializable* GetDSPState() = 0;
    // The filter's own output-data clock; null: the plug-in uses its own.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    virtual void ComputeOutputData() = 0;
    virtual void RefreshOutputObjects() = 0;

    virtual const ParamInfos& GetOutputParams() const = 0;
    virtual const Containers::IConstValueVector<double>& GetOutputParamValues() const = 0;
    // Output parameters for the plug-in's model and editor only, never offered to the host.
    virtual const ParamInfos& GetPrivateOutputParams() const = 0;
    virtual const Containers::IConstValueVector<double>& GetPrivateOutputParamValues() const = 0;
    virtual const StringInfos& GetOutputStrings() const = 0;
    virtual const Containers::IConstValueVector<const char*>& GetOutputStringValues() const = 0;
    virtual ChangeFlags& GetOutputStringChanges() = 0;
    virtual const CurveInfos& GetOutputCurves() const = 0;
    virtual const Containers::IConstValueVector<const Math::IFunction*>& GetOutputCurveValues() const = 0;
    virtual ChangeFlags& GetOutputCurveChanges() = 0;
    virtual const SurfaceInfos& GetOutputSurfaces() const = 0;
    virtual const Containers::IConstValueVector<const Math::IBinaryFunction*>& GetOutputSurfaceValues() const = 0;
    virtual ChangeFlags& GetOutputSurfaceChanges() = 0;
    virtual const CustomPropertyInfos& GetOutputCustomProperties() const = 0;
    virtual const Containers::IConstValueVector<const DataModel::Objects::IDynamicPropertyValue*>&
    GetOutputCustomPropertyValues() const = 0;
    virtual ChangeFlags& GetOutputCustomPropertyChanges() = 0;

    virtual void* GetExtensionObject() = 0;
    virtual int GetExtensionValue() = 0;
    virtual ~IFilter() = default;
};

} // namespace Zorvik::Audio::DSP

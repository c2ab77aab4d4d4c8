/*
 * Turns the hooks of the base filter into counters and stored values that a test can read after
 * driving the filter. Parameter changes arrive first through OnInputParamsChanged, which keeps the
 * gain; OnProcess then copies the inputs to the outputs and applies that gain. Public flags work
 * the other way round: a test sets them, and the filter returns them when the base asks.
 */
#pragma once

#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Audio/DSP/StreamFunctions.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"

#include <vector>

namespace ZorvikTest {

// A filter for the tests of the filter road: it passes its inputs to its outputs (times a
// gain), records what the base hands to its hooks, and has one input object of every kind
// besides two parameters ("Gain" 1, "Mix" 0.5).
class CRecordingFilter : public Zorvik::Audio::DSP::CBaseCoreDSPFilter {
public:
    using FilterProcessData = Zorvik::Audio::DSP::FilterProcessData;

    CRecordingFilter(int inputs, int outputs) : m_processInfo(inputs, outputs)
    {
        using namespace Zorvik::DataModel::Objects;
        // Each list is sized before its entries are filled, since indexing needs them to exist.
        m_inputParams.GetVector().Resize(2, true);
        m_inputParams.GetVector()[0].Assign(CParamInfo(2, 0, 4, 1, "Gain"));
        m_inputParams.GetVector()[1].Assign(CParamInfo(2, 0, 1, 0.5, "Mix"));
        m_inputStrings.GetVector().Resize(1, true);
        m_inputStrings.GetVector()[0].Assign(CStringInfo("Label", nullptr, "default text"));
        m_inputCurves.GetVector().Resize(1, true);
        // The curve is constant at 0.25 and the surface at 0.75, so a value read back shows which
        // default it came from.
        m_inputCurves.GetVector()[0].SetDefaultValue(Zorvik::Math::CConstantFunction(0.25));
        m_inputSurfaces.GetVector().Resize(1, true);
        m_inputSurfaces.GetVector()[0].SetDefaultValue(Zorvik::Math::CConstantBinaryFunction(0.75));
        m_inputCustomProperties.GetVector().Resize(1, true);
    }

    // The copy constructor carries over the counters, flags and recorded updates too, so a clone
    // starts from the counts of its source and not from zero.
    IFilter* Clone() const override { return new CRecordingFilter(*this); }
    const Zorvik::Audio::DSP::IConstFilterProductInfo* GetProductInfo() const override { return &m_product; }
    const Zorvik::Audio::DSP::IProcessInfo* GetProcessInfo() const override { return &m_processInfo; }
    bool HandlesBypass() const override { return handlesBypass; }

    Zorvik::Audio::DSP::CProcessInfo& GetProcessInfoToEdit() { return m_processInfo; }
    void SetTail(int samples) { m_tailSize = samples; }
    void SetLatencyTo(int samples) { m_latency = samples; }
    // A filter whose descriptions shrank to nothing, as another filter's would be.
    void RemoveInputObjects()
    {
        m_inputParams.GetVector().Resize(0, false);
        m_inputStrings.GetVector().Resize(0, false);
        m_inputCurves.GetVector().Resize(0, false);
        m_inputSurfaces.GetVector().Resize(0, false);
        m_inputCustomProperties.GetVector().Resize(0, false);
    }
    // This and the next two getters expose counts that the base class keeps, so tests can follow
    // its state without hooks.
    int GetInputsInUse() const { return m_inputsCount; }
    int GetOutputsInUse() const { return m_outputsCount; }
    std::int64_t GetSilentSamples() const { return m_silentSamplesCount; }

    int processed = 0;
    int prepared = 0;
    int skipped = 0;
    int resets = 0;
    bool wantSilence = false;
    bool handlesBypass = false;
    double gain = 1.0;
    std::vector<std::vector<double>> paramUpdates;
    FilterProcessData lastData;
    // Stays -1 until a block is processed and returns to -1 when a block comes without an input
    // list, which keeps that case apart from an empty list with count 0.
    int lastInputsCount = -1;
    // Updated only by blocks that have an input channel and at least one sample; other blocks
    // leave the earlier value standing.
    float lastFirstInput = -1.0f;

protected:
    void OnInputParamsChanged(const Zorvik::Containers::IConstValueVector<double>& values) override
    {
        std::vector<double> update;
        for (int i = 0; i < values.GetCount(); ++i)
            update.push_back(values.GetValueAt(i));
        // One entry per call, in order of arrival, so a test can check both how often values
        // changed and what each change carried.
        paramUpdates.push_back(update);
        gain = values.GetValueAt(0);
    }
    void OnSilenceSkipped(int) override { ++skipped; }
    void Reset() override { ++resets; }
    bool WantSilence() override { return wantSilence; }
    void OnPrepareProcess(Zorvik::Containers::IVector<Zorvik::Audio::DSP::IAudioStream>*,
                          Zorvik::Containers::IVector<Zorvik::Audio::DSP::IAudioStream>*, int,
                          const Zorvik::Audio::DSP::IConstFilterPropertiesVariations*) override
    {
        ++prepared;
    }

    void OnProcess(const FilterProcessData& data) override
    {
        ++processed;
        // This copies the pointers in the data, not the streams, so the lists may only be followed
        // through lastData while the caller keeps them alive.
        lastData = data;
        lastInputsCount = data.inputs != nullptr ? data.inputs->GetCount() : -1;
        // The channel count and the sample count are checked first, because an empty list has no
        // stream 0 and an empty block has no sample 0.
        if (data.inputs != nullptr && data.inputs->GetCount() > 0 && data.samplesCount > 0)
            lastFirstInput = data.inputs->GetAt(0)->GetConstBuffer()[0];
        // Recording is already done here, so a block without lists still counts as processed.
        if (data.inputs == nullptr || data.outputs == nullptr)
            return;
        Zorvik::Audio::DSP::CopyStreams(*data.inputs, *data.outputs, data.samplesCount);
        if (gain == 1.0)
            return;
        for (int c = 0; c < data.outputs->GetCount(); ++c) {
            Zorvik::Audio::DSP::IAudioStream& out = *data.outputs->GetAt(c);
            float* samples = out.GetBuffer();
            // The samples are indexed one by one, so outputs need a separate stored sample for
            // each position. The product is formed in double and then rounded to float: 0.5 with a
            // gain of 2 becomes 1.0.
            for (int k = 0; k < data.samplesCount; ++k)
                samples[k] = static_cast<float>(samples[k] * gain);
        }
    }

private:
    Zorvik::Audio::DSP::CProcessInfo m_processInfo;
    Zorvik::Audio::DSP::CFilterProductInfo m_product{"Maker", "Recorder", "1", "", "", 0};
};

} // namespace ZorvikTest

#pragma once

#include "Platform/Vst2/AudioEffectX.h"
#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"
#include "Zorvik/System/CChangeFlag.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <atomic>

namespace ZorvikExt::VSTPlugin {

// One host parameter: a capture object over a value that turns the writes of the editor, the
// MIDI controller and the output step into the host's setParameter, automation and edit
// gestures, and takes the host's normalised writes. The normalised value is the value's
// position in the parameter's MIDI & automation range, shaped by its response curve.
class CVSTParamAdapter
    : public virtual Zorvik::DataModel::TICaptureObject<double, Zorvik::DataModel::Objects::IConstParamInfo> {
public:
    CVSTParamAdapter() = default;

    // Set once by the collection that holds it; every new value raises changed (shared by the
    // collection's adapters).
    void Bind(Platform::AudioEffectX* effect, int hostIndex, const Zorvik::DataModel::Objects::IConstParamInfo& info,
        const Zorvik::Audio::Plugin::IMIDICCSetting* setting, Zorvik::System::CChangeFlag* changed);

    const Zorvik::DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_info; }
    Zorvik::DataModel::Objects::IConstParamInfo& GetInfo() override { return m_info; }
    double GetValue() const override { return m_value.load(std::memory_order_relaxed); }
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return m_captured.load(std::memory_order_relaxed); }
    Zorvik::Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Zorvik::Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Zorvik::Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }

    // The host's write: the value the position stands for; the host is not called back.
    void SetNormalized(float normalized);
    float GetNormalized() const;
    // An output value handed to the host without automation.
    void SetFromOutput(double value);
    void SetHostNotification(bool enabled) { m_hostNotification = enabled; }
    int GetHostIndex() const { return m_hostIndex; }

private:
    float ToNormalized(double value) const;
    // Every store of m_value goes through here: the audio thread looks at the values only after
    // the flag was raised, so a store that skipped it would lose the host's automation.
    double StoreValue(double value);

    bool m_hostNotification = true;
    int m_hostIndex = 0;
    Platform::AudioEffectX* m_effect = nullptr;
    Zorvik::DataModel::Objects::CParamInfo m_info;
    const Zorvik::Audio::Plugin::IMIDICCSetting* m_setting = nullptr;
    Zorvik::System::CChangeFlag* m_changed = nullptr;
    Zorvik::System::CMTEventProvider m_valueChanged;
    Zorvik::System::CMTEventProvider m_beginCapture;
    Zorvik::System::CMTEventProvider m_endCapture;
    // The host, the editor and the audio thread read and write them without a lock.
    std::atomic<bool> m_captured{false};
    std::atomic<double> m_value{0.0};
};

} // namespace ZorvikExt::VSTPlugin

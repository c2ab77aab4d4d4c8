#pragma once

#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <atomic>

namespace Zorvik::Audio::Plugin {

// The MIDI CC setting of one output parameter (automation off by default), stored as one
// object: "channel", "version" 3, "number", "midiEnabled", "automationEnabled", "curve" and
// "type" by name, "min", "max". The editor edits a setting on its thread while MIDI arrives and
// the host reads the state on others: each field is atomic, so none of them waits or races.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ISerializable {
public:
    static constexpr int CurveCount = 13;
    static constexpr int TypeCount = 3;
    static constexpr int LinearCurve = 6;

    explicit CMIDICCSetting(bool automationEnabled = false);
    // Copies every field, the default automation flag included; the listeners are not copied.
    CMIDICCSetting(const CMIDICCSetting& other);
    CMIDICCSetting& operator=(const CMIDICCSetting& other);
    // Copies the fields of the interface; the default automation flag becomes false.
    explicit CMIDICCSetting(const IMIDICCSetting& other);
    ~CMIDICCSetting() override = default;

    void EnableMIDI(bool enabled) override { Change(m_midiEnabled, enabled); }
    bool IsMIDIEnabled() const override { return m_midiEnabled; }
    int GetType() const override { return m_type; }
    void SetType(int type) override { Change(m_type, type); }
    int GetChannel() const override { return m_channel; }
    void SetChannel(int channel) override { Change(m_channel, channel); }
    int GetNumber() const override { return m_number; }
    void SetNumber(int number) override { Change(m_number, number); }
    void EnableAutomation(bool enabled) override { Change(m_automationEnabled, enabled); }
    bool IsAutomationEnabled() const override { return m_automationEnabled; }
    int GetCurve() const override { return m_curve; }
    void SetCurve(int curve) override { Change(m_curve, curve); }
    double GetMin() const override { return m_min; }
    void SetMin(double min) override { Change(m_min, min); }
    double GetMax() const override { return m_max; }
    void SetMax(double max) override { Change(m_max, max); }
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }

    // False when the curve or the type is outside its table (that name is left out; the other
    // entries are still written) or a write failed.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Records before version 3 hold "enabled" for MIDI and take automation from the default;
    // "type" is read from version 2 on. Incremental streams are read as the current version.
    // Notifies once when anything changed; false when an entry is missing or a name unknown
    // (what was read stays applied).
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    // The name of a curve or type index, null outside the table; and back, -1 when unknown.
    static const char* GetCurveName(int curve);
    static const char* GetTypeName(int type);
    static int FindCurve(const char* name);
    static int FindType(const char* name);

private:
    // The fields as plain values, read or stored one field at a time.
    struct CFields {
        int channel = 0;
        int number = 0;
        bool midiEnabled = false;
        bool automationEnabled = false;
        double min = 0.0;
        double max = 0.0;
        int curve = LinearCurve;
        int type = 0;

        bool operator==(const CFields&) const = default;
    };

    template <class T>
    void Change(std::atomic<T>& field, T value)
    {
        if (field.exchange(value) != value)
            m_changed.Notify();
    }

    CFields LoadFields() const;
    void StoreFields(const CFields& fields);

    std::atomic<int> m_channel{0};
    std::atomic<int> m_number{0};
    std::atomic<bool> m_midiEnabled{false};
    std::atomic<bool> m_automationEnabled;
    // What automationEnabled takes when a record from before that key is read.
    bool m_defaultAutomationEnabled;
    std::atomic<double> m_min{0.0};
    std::atomic<double> m_max{0.0};
    std::atomic<int> m_curve{LinearCurve};
    std::atomic<int> m_type{0};
    System::CMTEventProvider m_changed;
};

// The setting of an input parameter: the host may automate it unless told otherwise.
class CInputMIDICCSetting : public CMIDICCSetting {
public:
    CInputMIDICCSetting() : CMIDICCSetting(true) {}
};

// Copies every field of each source setting into the destination setting of the same index,
// up to the shorter count, through the setters (each destination notifies what changed).
void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination);

} // namespace Zorvik::Audio::Plugin

#pragma once

#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/System/CMTEventProvider.h"

namespace Zorvik::Audio::Plugin {

// The MIDI CC setting of one output parameter (automation off by default), stored as one
// object: "channel", "version" 3, "number", "midiEnabled", "automationEnabled", "curve" and
// "type" by name, "min", "max". The fields are plain values: one thread edits a setting while
// others may listen to its changes.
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
    template <class T>
    void Change(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        m_changed.Notify();
    }

    void CopyFields(const CMIDICCSetting& other);
    bool HasSameFields(const CMIDICCSetting& other) const;

    int m_channel = 0;
    int m_number = 0;
    bool m_midiEnabled = false;
    bool m_automationEnabled;
    // What automationEnabled takes when a record from before that key is read.
    bool m_defaultAutomationEnabled;
    double m_min = 0.0;
    double m_max = 0.0;
    int m_curve = LinearCurve;
    int m_type = 0;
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

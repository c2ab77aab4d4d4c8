#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <cstring>
#include <memory>

namespace Zorvik::Audio::Plugin {

namespace {

constexpr int MIDICCSettingVersion = 3;

const char* const MIDICCCurveNames[CMIDICCSetting::CurveCount] = {
    "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear", "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3",
};

const char* const MIDICCTypeNames[CMIDICCSetting::TypeCount] = {"CC", "NoteOnOff", "Note"};

int FindMIDICCName(const char* const* names, int count, const char* name)
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(names[i], name) == 0)
            return i;
    }
    return -1;
}

// Reads a named entry as text and finds it in the table; -1 when missing or unknown.
int ReadMIDICCName(const Serialization::IReadDataStream& stream, const char* key, const char* const* names, int count)
{
    char* text = nullptr;
    if (!stream.ReadString(key, &text))
        return -1;
    const std::unique_ptr<char[]> owned(text);
    return FindMIDICCName(names, count, text);
}

} // namespace

CMIDICCSetting::CMIDICCSetting(bool automationEnabled)
    : m_automationEnabled(automationEnabled), m_defaultAutomationEnabled(automationEnabled)
{
}

CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other)
    : m_automationEnabled(other.m_automationEnabled), m_defaultAutomationEnabled(other.m_defaultAutomationEnabled)
{
    CopyFields(other);
}

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& other)
{
    if (this != &other) {
        CopyFields(other);
        m_automationEnabled = other.m_automationEnabled;
        m_defaultAutomationEnabled = other.m_defaultAutomationEnabled;
    }
    return *this;
}

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& other)
    : m_channel(other.GetChannel()), m_number(other.GetNumber()), m_midiEnabled(other.IsMIDIEnabled()),
      m_automationEnabled(other.IsAutomationEnabled()), m_defaultAutomationEnabled(false), m_min(other.GetMin()),
      m_max(other.GetMax()), m_curve(other.GetCurve()), m_type(other.GetType())
{
}

void CMIDICCSetting::CopyFields(const CMIDICCSetting& other)
{
    m_channel = other.m_channel;
    m_number = other.m_number;
    m_midiEnabled = other.m_midiEnabled;
    m_automationEnabled = other.m_automationEnabled;
    m_min = other.m_min;
    m_max = other.m_max;
    m_curve = other.m_curve;
    m_type = other.m_type;
}

bool CMIDICCSetting::HasSameFields(const CMIDICCSetting& other) const
{
    return m_channel == other.m_channel && m_number == other.m_number && m_midiEnabled == other.m_midiEnabled &&
           m_automationEnabled == other.m_automationEnabled && m_min == other.m_min && m_max == other.m_max &&
           m_curve == other.m_curve && m_type == other.m_type;
}

bool CMIDICCSetting::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt32("channel", m_channel);
    written = stream.WriteInt32("version", MIDICCSettingVersion) && written;
    written = stream.WriteInt32("number", m_number) && written;
    written = stream.WriteBool("midiEnabled", m_midiEnabled) && written;
    written = stream.WriteBool("automationEnabled", m_automationEnabled) && written;
    const char* curve = GetCurveName(m_curve);
    written = curve != nullptr && stream.WriteString("curve", curve) && written;
    written = stream.WriteDouble("min", m_min) && written;
    written = stream.WriteDouble("max", m_max) && written;
    const char* type = GetTypeName(m_type);
    written = type != nullptr && stream.WriteString("type", type) && written;
    return written;
}

bool CMIDICCSetting::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    const CMIDICCSetting before(*this);
    const bool incremental = stream.IsIncremental();

    int version = 0;
    bool read = stream.ReadInt32("version", &version);
    read = stream.ReadInt32("channel", &m_channel) && read;
    read = stream.ReadInt32("number", &m_number) && read;
    if (version > 2 || incremental) {
        read = stream.ReadBool("midiEnabled", &m_midiEnabled) && read;
        read = stream.ReadBool("automationEnabled", &m_automationEnabled) && read;
    } else {
        read = stream.ReadBool("enabled", &m_midiEnabled) && read;
        m_automationEnabled = m_defaultAutomationEnabled;
    }

    const int curve = ReadMIDICCName(stream, "curve", MIDICCCurveNames, CurveCount);
    m_curve = curve >= 0 ? curve : LinearCurve;
    read = curve >= 0 && read;
    read = stream.ReadDouble("min", &m_min) && read;
    read = stream.ReadDouble("max", &m_max) && read;
    if (version > 1 || incremental) {
        const int type = ReadMIDICCName(stream, "type", MIDICCTypeNames, TypeCount);
        if (type >= 0)
            m_type = type;
        read = type >= 0 && read;
    }

    if (!HasSameFields(before))
        m_changed.Notify();
    return read;
}

const char* CMIDICCSetting::GetCurveName(int curve)
{
    return curve >= 0 && curve < CurveCount ? MIDICCCurveNames[curve] : nullptr;
}

const char* CMIDICCSetting::GetTypeName(int type)
{
    return type >= 0 && type < TypeCount ? MIDICCTypeNames[type] : nullptr;
}

int CMIDICCSetting::FindCurve(const char* name)
{
    return FindMIDICCName(MIDICCCurveNames, CurveCount, name);
}

int CMIDICCSetting::FindType(const char* name)
{
    return FindMIDICCName(MIDICCTypeNames, TypeCount, name);
}

void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination)
{
    const int count = source.GetCount() < destination.GetCount() ? source.GetCount() : destination.GetCount();
    for (int i = 0; i < count; ++i) {
        const IMIDICCSetting* from = source.GetAt(i);
        IMIDICCSetting* to = destination.GetAt(i);
        if (from == nullptr || to == nullptr || from == to)
            continue;
        to->SetChannel(from->GetChannel());
        to->SetNumber(from->GetNumber());
        to->EnableMIDI(from->IsMIDIEnabled());
        to->EnableAutomation(from->IsAutomationEnabled());
        to->SetMin(from->GetMin());
        to->SetMax(from->GetMax());
        to->SetCurve(from->GetCurve());
        to->SetType(from->GetType());
    }
}

} // namespace Zorvik::Audio::Plugin

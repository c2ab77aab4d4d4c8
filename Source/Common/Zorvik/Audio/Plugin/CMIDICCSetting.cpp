/*
 * Holds the stored form and the copying of MIDI CC settings. Curves and types are indexes in
 * memory but names in a stream, and the two tables here translate both ways. Copying and reading
 * go through a plain CFields value that is loaded from the atomics and stored back one field at a
 * time, without the notifications the setters give. DeSerializeFrom therefore compares before and
 * after and notifies by itself.
 */
#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <cstring>
#include <memory>

namespace Zorvik::Audio::Plugin {

namespace {

constexpr int MIDICCSettingVersion = 3;

// The position in the table is the index held in memory, so "Linear" must stay at index 6 to match
// LinearCurve. Change CurveCount together with the entries: a table shorter than its count would
// end in null pointers, which the name search would pass to strcmp.
const char* const MIDICCCurveNames[CMIDICCSetting::CurveCount] = {
    "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear", "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3",
};

const char* const MIDICCTypeNames[CMIDICCSetting::TypeCount] = {"CC", "NoteOnOff", "Note"};

// Matches the whole name and its case: "Log" gives 5 in the curve table, while "log" gives -1.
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
    // Takes over the buffer that ReadString handed out, so it is released on return, after the
    // lookup has used it.
    const std::unique_ptr<char[]> owned(text);
    return FindMIDICCName(names, count, text);
}

} // namespace

CMIDICCSetting::CMIDICCSetting(bool automationEnabled)
    : m_automationEnabled(automationEnabled), m_defaultAutomationEnabled(automationEnabled)
{
}

CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other)
    : m_automationEnabled(other.m_automationEnabled.load()), m_defaultAutomationEnabled(other.m_defaultAutomationEnabled)
{
    StoreFields(other.LoadFields());
}

// The values are stored directly, not through the setters, so listeners of this object are not
// notified by an assignment.
CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& other)
{
    if (this != &other) {
        StoreFields(other.LoadFields());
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

CMIDICCSetting::CFields CMIDICCSetting::LoadFields() const
{
    CFields fields;
    fields.channel = m_channel;
    fields.number = m_number;
    fields.midiEnabled = m_midiEnabled;
    fields.automationEnabled = m_automationEnabled;
    fields.min = m_min;
    fields.max = m_max;
    fields.curve = m_curve;
    fields.type = m_type;
    return fields;
}

void CMIDICCSetting::StoreFields(const CFields& fields)
{
    m_channel = fields.channel;
    m_number = fields.number;
    m_midiEnabled = fields.midiEnabled;
    m_automationEnabled = fields.automationEnabled;
    m_min = fields.min;
    m_max = fields.max;
    m_curve = fields.curve;
    m_type = fields.type;
}

bool CMIDICCSetting::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    const CFields fields = LoadFields();
    bool written = stream.WriteInt32("channel", fields.channel);
    // The write stands to the left of && so that it runs even after an earlier failure; the other
    // way round, the first failure would skip all later entries.
    written = stream.WriteInt32("version", MIDICCSettingVersion) && written;
    written = stream.WriteInt32("number", fields.number) && written;
    written = stream.WriteBool("midiEnabled", fields.midiEnabled) && written;
    written = stream.WriteBool("automationEnabled", fields.automationEnabled) && written;
    const char* curve = GetCurveName(fields.curve);
    // Here the null test comes first on purpose: a curve outside the table has no name to write,
    // so the entry is skipped and the result becomes false.
    written = curve != nullptr && stream.WriteString("curve", curve) && written;
    written = stream.WriteDouble("min", fields.min) && written;
    written = stream.WriteDouble("max", fields.max) && written;
    const char* type = GetTypeName(fields.type);
    written = type != nullptr && stream.WriteString("type", type) && written;
    return written;
}

bool CMIDICCSetting::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    const CFields before = LoadFields();
    // Reading works on a copy of the current values, so a type that is missing or not read keeps
    // the value it had.
    CFields fields = before;
    const bool incremental = stream.IsIncremental();

    int version = 0;
    bool read = stream.ReadInt32("version", &version);
    read = stream.ReadInt32("channel", &fields.channel) && read;
    read = stream.ReadInt32("number", &fields.number) && read;
    // For example, a complete version 2 record gives the MIDI flag from "enabled", automation from
    // the default and the type from "type"; a version 1 record also leaves the type as it was.
    if (version > 2 || incremental) {
        read = stream.ReadBool("midiEnabled", &fields.midiEnabled) && read;
        read = stream.ReadBool("automationEnabled", &fields.automationEnabled) && read;
    } else {
        read = stream.ReadBool("enabled", &fields.midiEnabled) && read;
        fields.automationEnabled = m_defaultAutomationEnabled;
    }

    const int curve = ReadMIDICCName(stream, "curve", MIDICCCurveNames, CurveCount);
    // Unlike the type below, a missing or unknown curve does not keep its old value but becomes
    // Linear.
    fields.curve = curve >= 0 ? curve : LinearCurve;
    read = curve >= 0 && read;
    read = stream.ReadDouble("min", &fields.min) && read;
    read = stream.ReadDouble("max", &fields.max) && read;
    if (version > 1 || incremental) {
        const int type = ReadMIDICCName(stream, "type", MIDICCTypeNames, TypeCount);
        if (type >= 0)
            fields.type = type;
        read = type >= 0 && read;
    }

    StoreFields(fields);
    // Notifying after everything is stored lets a listener see the whole new setting, and up to
    // eight changed fields cause a single event.
    if (!(fields == before))
        m_changed.Notify();
    return read;
}

const char* CMIDICCSetting::GetCurveName(int curve)
{
    // Valid curve indexes run from 0 to 12; -1 or 13 gives null instead of reading outside the
    // table.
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
    // With 16 source and 8 destination settings, the first 8 are copied; in the opposite case,
    // destination settings 8 to 15 stay as they are.
    const int count = source.GetCount() < destination.GetCount() ? source.GetCount() : destination.GetCount();
    for (int i = 0; i < count; ++i) {
        const IMIDICCSetting* from = source.GetAt(i);
        IMIDICCSetting* to = destination.GetAt(i);
        // Empty slots on either side are passed over, and a setting that sits in both collections
        // needs no copy.
        if (from == nullptr || to == nullptr || from == to)
            continue;
        // The setters run one after another, so a listener notified by an early one can still read
        // old values in the fields that follow.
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

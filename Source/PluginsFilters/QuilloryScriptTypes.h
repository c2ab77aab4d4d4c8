#pragma once

#include <angelscript.h>

#include <cstdint>
#include <vector>

namespace AngelScript {
class CScriptArray;
}

namespace Zorvik::Audio::DSP {
class ITransportInfo;
}

// The types a DSP script receives its blocks through: "MidiEvent", "MidiQueue",
// "TransportInfo" and "BlockData".
namespace PluginsFilters {

// One MIDI message with its offset in samples from the block's first sample. Scripts create
// them; a queue stores its own records inline, each with one reference that is the queue's.
struct CScriptMidiEvent {
    std::uint8_t byte0 = 0;
    std::uint8_t byte1 = 0;
    std::uint8_t byte2 = 0;
    std::uint8_t byte3 = 0;
    double timeStamp = 0.0;
    std::int32_t refCount = 1;

    void AddRef() { ++refCount; }
    // Records that live in a queue are never freed by a release: only events scripts made are.
    void Release();
    CScriptMidiEvent& Assign(const CScriptMidiEvent& other);
    void CopyMessage(const CScriptMidiEvent& other);

    bool ownedByScript = false;
};

// The events of one block, in order. Emptying keeps the storage, so the events reserved at load
// are reused without allocation.
class CScriptMidiQueue {
public:
    void Reserve(std::size_t count) { m_events.reserve(count); }
    CScriptMidiQueue& Assign(const CScriptMidiQueue& other);
    unsigned GetLength() const { return static_cast<unsigned>(m_events.size()); }
    void SetLength(unsigned length);
    // An index past the end raises "Index out of bounds" in the running script and gives null.
    CScriptMidiEvent* At(unsigned index);
    void Push(const CScriptMidiEvent& event);

private:
    std::vector<CScriptMidiEvent> m_events;
};

// The block a "processBlock" script works on; the host owns it and its arrays.
struct CScriptBlockData {
    AngelScript::CScriptArray* samples = nullptr;
    AngelScript::asUINT samplesToProcess = 0;
    CScriptMidiQueue* inputMidiEvents = nullptr;
    CScriptMidiQueue* outputMidiEvents = nullptr;
    AngelScript::CScriptArray* beginParamValues = nullptr;
    AngelScript::CScriptArray* endParamValues = nullptr;
    const Zorvik::Audio::DSP::ITransportInfo* transport = nullptr;

    // The host's own records of the arrays and queues above, each array with a reference of its
    // own. A script may assign the handles above (null, arrays of its own, one queue for the
    // other): the host reads and writes only these, and points the handles back at them.
    struct CHostRecords {
        AngelScript::CScriptArray* samples = nullptr;
        CScriptMidiQueue* inputMidiEvents = nullptr;
        CScriptMidiQueue* outputMidiEvents = nullptr;
        AngelScript::CScriptArray* beginParamValues = nullptr;
        AngelScript::CScriptArray* endParamValues = nullptr;
    } host;

    // Undoes whatever a script assigned to the handles.
    void RestoreHandles();
};

// Registers the four types; failures show up when a script that uses them is built.
void RegisterQuilloryScriptTypes(AngelScript::asIScriptEngine* engine);

// A block data object with its arrays and queues; null when the engine cannot make them.
CScriptBlockData* CreateScriptBlockData(AngelScript::asIScriptEngine* engine);
void DestroyScriptBlockData(CScriptBlockData* data);

} // namespace PluginsFilters

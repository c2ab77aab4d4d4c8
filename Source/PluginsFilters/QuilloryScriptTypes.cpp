/*
 * Binds the host's MIDI, transport and block structures to AngelScript and manages the lifetime of
 * the block object that scripts work on. Scripts see the outer fields of CScriptBlockData by
 * offset, while its host records keep the real arrays and queues, so RestoreHandles can repair the
 * fields after a script has reassigned them. Arrays and script-made events are reference counted;
 * queues and the transport are not. The engine must know the array template before registration,
 * since the block's property declarations name it, and registration must come before scripts using
 * these types are built.
 */
#include "PluginsFilters/QuilloryScriptTypes.h"

#include "Zorvik/Audio/DSP/ITransportInfo.h"

#include <angelscript/scriptarray.h>

#include <cstddef>

using namespace AngelScript;
using Zorvik::Audio::DSP::ITransportInfo;

namespace PluginsFilters {

namespace {

// The count starts at 1, which is the reference the factory hands to the script; the flag is what
// lets Release delete the event.
CScriptMidiEvent* CreateScriptMidiEvent()
{
    auto* event = new CScriptMidiEvent();
    event->ownedByScript = true;
    return event;
}

// Starts from a fresh script-owned event, so the copy has its own count of 1 whatever the source's
// count or owner.
CScriptMidiEvent* CopyScriptMidiEvent(const CScriptMidiEvent& other)
{
    CScriptMidiEvent* event = CreateScriptMidiEvent();
    event->CopyMessage(other);
    return event;
}

// A counted reference type needs the add-reference and release behaviours as well as its
// factories. The fields are bound by offset, so the declared script types must match the C++ ones:
// uint8 for the bytes, double for the time.
void RegisterMidiEvent(asIScriptEngine* engine)
{
    engine->RegisterObjectType("MidiEvent", 0, asOBJ_REF);
    engine->RegisterObjectBehaviour("MidiEvent", asBEHAVE_FACTORY, "MidiEvent@ f()", asFUNCTION(CreateScriptMidiEvent),
                                    asCALL_CDECL);
    engine->RegisterObjectBehaviour("MidiEvent", asBEHAVE_FACTORY, "MidiEvent@ f(const MidiEvent &in)",
                                    asFUNCTION(CopyScriptMidiEvent), asCALL_CDECL);
    engine->RegisterObjectBehaviour("MidiEvent", asBEHAVE_ADDREF, "void f()", asMETHOD(CScriptMidiEvent, AddRef),
                                    asCALL_THISCALL);
    engine->RegisterObjectBehaviour("MidiEvent", asBEHAVE_RELEASE, "void f()", asMETHOD(CScriptMidiEvent, Release),
                                    asCALL_THISCALL);
    engine->RegisterObjectMethod("MidiEvent", "MidiEvent &opAssign(const MidiEvent &in)",
                                 asMETHOD(CScriptMidiEvent, Assign), asCALL_THISCALL);
    engine->RegisterObjectProperty("MidiEvent", "uint8 byte0", asOFFSET(CScriptMidiEvent, byte0));
    engine->RegisterObjectProperty("MidiEvent", "uint8 byte1", asOFFSET(CScriptMidiEvent, byte1));
    engine->RegisterObjectProperty("MidiEvent", "uint8 byte2", asOFFSET(CScriptMidiEvent, byte2));
    engine->RegisterObjectProperty("MidiEvent", "uint8 byte3", asOFFSET(CScriptMidiEvent, byte3));
    engine->RegisterObjectProperty("MidiEvent", "double timeStamp", asOFFSET(CScriptMidiEvent, timeStamp));
}

void RegisterMidiQueue(asIScriptEngine* engine)
{
    // Without counting, script handles have no say in a queue's lifetime, and without a factory a
    // script cannot create one; it works on the queues the host gives it.
    engine->RegisterObjectType("MidiQueue", 0, asOBJ_REF | asOBJ_NOCOUNT);
    engine->RegisterObjectMethod("MidiQueue", "MidiQueue &opAssign(const MidiQueue&)",
                                 asMETHOD(CScriptMidiQueue, Assign), asCALL_THISCALL);
    // The get_ and set_ pair marked "property" lets scripts write queue.length, and queue.length =
    // 0 empties the queue through SetLength.
    engine->RegisterObjectMethod("MidiQueue", "uint get_length() const property",
                                 asMETHOD(CScriptMidiQueue, GetLength), asCALL_THISCALL);
    engine->RegisterObjectMethod("MidiQueue", "void set_length(uint) property",
                                 asMETHOD(CScriptMidiQueue, SetLength), asCALL_THISCALL);
    engine->RegisterObjectMethod("MidiQueue", "MidiEvent &opIndex(uint)", asMETHOD(CScriptMidiQueue, At),
                                 asCALL_THISCALL);
    // Both index operators share At; only the declaration makes the element read-only when the
    // queue is const.
    engine->RegisterObjectMethod("MidiQueue", "const MidiEvent &opIndex(uint) const", asMETHOD(CScriptMidiQueue, At),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod("MidiQueue", "void push(const MidiEvent &in)", asMETHOD(CScriptMidiQueue, Push),
                                 asCALL_THISCALL);
}

// Only getters are registered, so scripts can read the transport but not change it. Each row pairs
// a declaration with its method, and the return types of the two must agree, because the engine
// reads the native result by the declared type.
void RegisterTransportInfo(asIScriptEngine* engine)
{
    engine->RegisterObjectType("TransportInfo", 0, asOBJ_REF | asOBJ_NOCOUNT);
    const struct {
        const char* declaration;
        asSFuncPtr method;
    } methods[] = {
        {"double get_bpm() const property", asMETHOD(ITransportInfo, GetBPM)},
        {"uint get_timeSigTop() const property", asMETHOD(ITransportInfo, GetTimeSigTop)},
        {"uint get_timeSigBottom() const property", asMETHOD(ITransportInfo, GetTimeSigBottom)},
        {"bool get_isPlaying() const property", asMETHOD(ITransportInfo, IsPlaying)},
        {"bool get_isLooping() const property", asMETHOD(ITransportInfo, IsLooping)},
        {"bool get_isRecording() const property", asMETHOD(ITransportInfo, IsRecording)},
        {"int64 get_positionInSamples() const property", asMETHOD(ITransportInfo, GetPositionInSamples)},
        {"double get_positionInQuarterNotes() const property", asMETHOD(ITransportInfo, GetPositionInQuarterNotes)},
        {"double get_positionInSeconds() const property", asMETHOD(ITransportInfo, GetPositionInSeconds)},
        {"double get_currentMeasureDownBeat() const property", asMETHOD(ITransportInfo, GetCurrentMeasureDownBeat)},
        {"double get_loopStart() const property", asMETHOD(ITransportInfo, GetLoopStart)},
        {"double get_loopEnd() const property", asMETHOD(ITransportInfo, GetLoopEnd)},
    };
    for (const auto& method : methods)
        engine->RegisterObjectMethod("TransportInfo", method.declaration, method.method, asCALL_THISCALL);
}

// The offsets are those of the outer fields, never of the host records. A const before the type
// protects the object pointed at, not the handle, so a script can still assign another array or
// queue to it. Assigning an array handle also moves a reference, which RestoreHandles takes into
// account.
void RegisterBlockData(asIScriptEngine* engine)
{
    engine->RegisterObjectType("BlockData", 0, asOBJ_REF | asOBJ_NOCOUNT);
    engine->RegisterObjectProperty("BlockData", "array< array<double> >@ samples", asOFFSET(CScriptBlockData, samples));
    engine->RegisterObjectProperty("BlockData", "uint samplesToProcess", asOFFSET(CScriptBlockData, samplesToProcess));
    engine->RegisterObjectProperty("BlockData", "const MidiQueue@ inputMidiEvents",
                                   asOFFSET(CScriptBlockData, inputMidiEvents));
    engine->RegisterObjectProperty("BlockData", "MidiQueue@\toutputMidiEvents",
                                   asOFFSET(CScriptBlockData, outputMidiEvents));
    engine->RegisterObjectProperty("BlockData", "const array<double>@ beginParamValues",
                                   asOFFSET(CScriptBlockData, beginParamValues));
    engine->RegisterObjectProperty("BlockData", "const array<double>@ endParamValues",
                                   asOFFSET(CScriptBlockData, endParamValues));
    engine->RegisterObjectProperty("BlockData", "const TransportInfo@ transport", asOFFSET(CScriptBlockData, transport));
}

} // namespace

void CScriptMidiEvent::Release()
{
    // A script-made event goes from 1 to 2 with a second handle and is deleted when both are
    // released. The flag keeps delete away from records that are elements of a vector.
    if (--refCount == 0 && ownedByScript)
        delete this;
}

CScriptMidiEvent& CScriptMidiEvent::Assign(const CScriptMidiEvent& other)
{
    CopyMessage(other);
    return *this;
}

// Leaves refCount and ownedByScript alone, since they describe the object and not the message.
// Copying the flag into a queue's record would let Release delete memory inside the vector.
void CScriptMidiEvent::CopyMessage(const CScriptMidiEvent& other)
{
    byte0 = other.byte0;
    byte1 = other.byte1;
    byte2 = other.byte2;
    byte3 = other.byte3;
    timeStamp = other.timeStamp;
}

CScriptMidiQueue& CScriptMidiQueue::Assign(const CScriptMidiQueue& other)
{
    if (this != &other)
        m_events = other.m_events;
    return *this;
}

// Growing adds events with zero bytes, time 0 and a count of 1; shrinking keeps the vector's
// capacity.
void CScriptMidiQueue::SetLength(unsigned length)
{
    m_events.resize(length);
}

CScriptMidiEvent* CScriptMidiQueue::At(unsigned index)
{
    if (index < m_events.size())
        return &m_events[index];
    // There is an active context only while a script runs on this thread; a call from host code
    // just gets null.
    if (asIScriptContext* context = asGetActiveContext())
        context->SetException("Index out of bounds");
    return nullptr;
}

void CScriptMidiQueue::Push(const CScriptMidiEvent& event)
{
    // The local record has a count of 1 and no script owner, so pushing a script-made event stores
    // its message but not its ownership.
    CScriptMidiEvent stored;
    stored.CopyMessage(event);
    m_events.push_back(stored);
}

// The order matters: queue methods name MidiEvent, and block properties name MidiQueue and
// TransportInfo, so each type is known before a declaration uses it.
void RegisterQuilloryScriptTypes(asIScriptEngine* engine)
{
    RegisterMidiEvent(engine);
    RegisterMidiQueue(engine);
    RegisterTransportInfo(engine);
    RegisterBlockData(engine);
}

// Null when the engine does not know the array types or an array cannot be created. The caller
// gives the result back to DestroyScriptBlockData, which knows how many references are held.
CScriptBlockData* CreateScriptBlockData(asIScriptEngine* engine)
{
    asITypeInfo* channelsType = engine->GetTypeInfoByDecl("array< array<double> >");
    asITypeInfo* valuesType = engine->GetTypeInfoByDecl("array<double>");
    if (channelsType == nullptr || valuesType == nullptr)
        return nullptr;
    CScriptArray* samples = CScriptArray::Create(channelsType);
    CScriptArray* beginParamValues = CScriptArray::Create(valuesType);
    CScriptArray* endParamValues = CScriptArray::Create(valuesType);
    if (samples == nullptr || beginParamValues == nullptr || endParamValues == nullptr)
    {
        // Each array made so far has just its creation reference, so one release frees it.
        for (CScriptArray* array : {samples, beginParamValues, endParamValues})
            if (array != nullptr)
                array->Release();
        return nullptr;
    }
    auto* data = new CScriptBlockData();
    // The host records take over the creation references. The outer handles are still null here,
    // so RestoreHandles adds a second reference to each array, leaving a count of 2.
    data->host.samples = samples;
    data->host.beginParamValues = beginParamValues;
    data->host.endParamValues = endParamValues;
    data->host.inputMidiEvents = new CScriptMidiQueue();
    data->host.outputMidiEvents = new CScriptMidiQueue();
    data->RestoreHandles();
    return data;
}

namespace {

// A handle property holds a reference of its own to the array it points at.
void RestoreArrayHandle(CScriptArray*& handle, CScriptArray* own)
{
    // An unchanged handle already has its reference; adding another on each call would keep the
    // array alive for good.
    if (handle == own)
        return;
    // A handle set to null has nothing to release, as the script's assignment already dropped the
    // old reference. A handle to a script's array gives up the reference that assignment took.
    own->AddRef();
    if (handle != nullptr)
        handle->Release();
    handle = own;
}

} // namespace

// Puts back the arrays and queues only; samplesToProcess and transport have no host record and
// keep their values.
void CScriptBlockData::RestoreHandles()
{
    RestoreArrayHandle(samples, host.samples);
    RestoreArrayHandle(beginParamValues, host.beginParamValues);
    RestoreArrayHandle(endParamValues, host.endParamValues);
    // The queues are not counted: the host alone deletes them.
    inputMidiEvents = host.inputMidiEvents;
    outputMidiEvents = host.outputMidiEvents;
}

void DestroyScriptBlockData(CScriptBlockData* data)
{
    if (data == nullptr)
        return;
    // Restoring first makes every array handle non-null and equal to its host record, and lets go
    // of arrays a script put there. The two loops then drop the handle's and the host's reference,
    // from 2 to 0 unless something else still holds the array.
    data->RestoreHandles();
    for (CScriptArray* array : {data->samples, data->beginParamValues, data->endParamValues})
        array->Release();
    for (CScriptArray* array : {data->host.samples, data->host.beginParamValues, data->host.endParamValues})
        array->Release();
    delete data->host.inputMidiEvents;
    delete data->host.outputMidiEvents;
    delete data;
}

} // namespace PluginsFilters

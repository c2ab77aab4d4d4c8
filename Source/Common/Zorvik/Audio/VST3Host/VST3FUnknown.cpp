/*
 * Keeps the one reference count behind the public interface calls and answers queries for
 * FUnknown. A successful query goes through Answer, which adds the reference before it hands out
 * the pointer.
 */
#include "Zorvik/Audio/VST3Host/VST3FUnknown.h"

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

tresult PLUGIN_API VST3FUnknown::queryInterface(const TUID iid, void** object)
{
    return QueryUnknown(iid, object);
}

tresult VST3FUnknown::QueryUnknown(const TUID iid, void** object)
{
    if (object == nullptr)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid))
        return Answer(static_cast<VST3FUnknown*>(this), object);
    *object = nullptr;
    return kNoInterface;
}

tresult VST3FUnknown::Answer(FUnknown* answer, void** object)
{
    AddReference();
    *object = answer;
    return kResultOk;
}

uint32 VST3FUnknown::AddReference()
{
    return static_cast<uint32>(m_references.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32 VST3FUnknown::ReleaseReference()
{
    // Acquire-release order lets the thread that deletes see what other threads wrote before their
    // own releases.
    const int32 left = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    // Uses the local copy, since the object may be gone by now.
    return static_cast<uint32>(left);
}

} // namespace Zorvik::Audio::VST3Host

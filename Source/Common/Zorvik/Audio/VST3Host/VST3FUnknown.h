#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/smartpointer.h"

#include <atomic>

namespace Zorvik::Audio::VST3Host {

// The reference count that the host's objects given to a VST 3 plug-in share among all their
// interfaces, 1 at construction. A class with further interfaces (each with an FUnknown of its
// own) answers their three calls by forwarding to QueryUnknown, AddReference and
// ReleaseReference.
class VST3FUnknown : public Steinberg::FUnknown {
public:
    VST3FUnknown() = default;
    VST3FUnknown(const VST3FUnknown&) = delete;
    VST3FUnknown& operator=(const VST3FUnknown&) = delete;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return AddReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return ReleaseReference(); }

protected:
    virtual ~VST3FUnknown() = default;
    // Answers FUnknown with this base and one reference added; anything else null and
    // kNoInterface.
    Steinberg::tresult QueryUnknown(const Steinberg::TUID iid, void** object);
    Steinberg::uint32 AddReference();
    // Deletes the object when the count reaches 0.
    Steinberg::uint32 ReleaseReference();
    // Answers the interface with one reference added.
    Steinberg::tresult Answer(Steinberg::FUnknown* answer, void** object);

private:
    std::atomic<Steinberg::int32> m_references {1};
};

// The object's interface I, counted for the caller; null when it has none.
template <class I>
Steinberg::IPtr<I> QueryVST3Interface(Steinberg::FUnknown* unknown)
{
    void* object = nullptr;
    if (unknown == nullptr || unknown->queryInterface(I::iid, &object) != Steinberg::kResultOk || object == nullptr)
        return nullptr;
    return Steinberg::owned(static_cast<I*>(object));
}

} // namespace Zorvik::Audio::VST3Host

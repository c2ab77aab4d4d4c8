/*
 * Turns a module path into a slot value on the heap. A local value tries the load with plug-in ID
 * 0 first, so a failed load returns null and never reaches the receiver.
 */
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyLoader.h"

#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/Runtime/TStaticFactory.h"

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::VSTHost::CVSTPluginPropertyLoader,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValueLoader>;

namespace Zorvik::Audio::VSTHost {

DataModel::Objects::IDynamicPropertyValue* CVSTPluginPropertyLoader::LoadValue(
    const char* path, Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* receiver)
{
    CVSTPluginPropertyValue loading;
    if (!loading.LoadPlugin(path, 0))
        return nullptr;
    auto* value = new CVSTPluginPropertyValue(loading);
    // The receiver, when given, gets the same pointer that is returned.
    if (receiver != nullptr)
        receiver->Execute(value);
    return value;
}

} // namespace Zorvik::Audio::VSTHost

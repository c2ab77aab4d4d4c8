// A shared module linked from the framework areas the way the plug-in module is, so a test
// can see which registrations survive into a module and whether each of them works.

#include "RegistryProbe/RegistryProbe.h"
#include "Zorvik/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"
#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/IConstant.h"
#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"
#include "Zorvik/Serialization/CDataBuffer.h"

#include <cctype>

using namespace Zorvik;

namespace {

// An object created by GUID belongs to its caller, who destroys it through the interface it
// asked for. The probe knows the interfaces the framework registers classes under; a
// registration under any other interface is reported as not destroyed until it is added here.
struct CProbeDeleter {
    const char* interfaceGUID;
    void (*destroy)(void* object);
};

template <class I>
void DeleteAs(void* object)
{
    delete static_cast<I*>(object);
}

template <class I>
constexpr CProbeDeleter DeleterFor()
{
    return {Runtime::TInterfaceGUID<I>::Value, &DeleteAs<I>};
}

const CProbeDeleter kProbeDeleters[] = {
    DeleterFor<char>(),
    DeleterFor<float>(),
    DeleterFor<double>(),
    DeleterFor<Serialization::CDataBuffer>(),
    DeleterFor<Math::IFunction>(),
    DeleterFor<Math::IBinaryFunction>(),
    DeleterFor<Math::IConstant>(),
    DeleterFor<DataModel::Objects::IDynamicPropertyValue>(),
    DeleterFor<DataModel::Objects::IDynamicPropertyValueLoader>(),
    DeleterFor<Audio::PluginHost::IAudioPluginPropertyValue>(),
};

bool DestroyCreated(const char* interfaceGUID, void* object)
{
    for (const CProbeDeleter& deleter : kProbeDeleters) {
        if (CoreUtilities::StrEqual(deleter.interfaceGUID, interfaceGUID)) {
            deleter.destroy(object);
            return true;
        }
    }
    return false;
}

// The same GUID text with the case of its first letter changed, or empty when it has none.
Core::CCharString ChangeCaseOfFirstLetter(const char* guid)
{
    for (int i = 0; guid[i] != '\0'; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(guid[i]);
        if (std::isalpha(c))
        {
            Core::CCharString result;
            result.Append(guid, i, false);
            const char flipped = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
            result.Append(&flipped, 1, false);
            result.Append(guid + i + 1, false);
            return result;
        }
    }
    return Core::CCharString();
}

} // namespace

extern "C" __attribute__((visibility("default"))) void ZorvikCheckRegistrations(ZorvikRegistrationVisitor visitor, void* context)
{
    Runtime::CObjectsFactory& registry = Runtime::CObjectsFactory::GetInstance();
    registry.VisitRegistrations([&](const char* classGUID, const char* interfaceGUID) {
        ZorvikRegistrationCheck check{classGUID, interfaceGUID, 0, 0, 0, 0, 0};
        check.registered = Runtime::IsObjectRegistered(classGUID, interfaceGUID);
        void* object = Runtime::CreateObject(classGUID, interfaceGUID);
        check.created = object != nullptr;
        check.destroyed = object != nullptr && DestroyCreated(interfaceGUID, object);
        check.otherInterfaceNull = Runtime::CreateObject(classGUID, "{00000000-0000-0000-0000-000000000000}") == nullptr;
        const Core::CCharString changed = ChangeCaseOfFirstLetter(interfaceGUID);
        check.caseChangedNull = changed.GetLength() > 0 && Runtime::CreateObject(classGUID, changed.GetString()) == nullptr;
        visitor(&check, context);
    });
}

#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

#include <cstring>

namespace Zorvik::DataModel::Objects {

// A named-objects factory that makes one name: a new object of one registered class, asked
// for as the interface I (a file loader of a custom property, "wav_file_loader" for example).
template <class I>
class TRuntimeObjectFactory : public virtual Runtime::IClonableNamedObjectsFactory {
public:
    TRuntimeObjectFactory(const char* name, const char* classGUID) : m_name(name), m_class(classGUID) {}
    TRuntimeObjectFactory(const TRuntimeObjectFactory&) = default;
    TRuntimeObjectFactory& operator=(const TRuntimeObjectFactory&) = delete;
    ~TRuntimeObjectFactory() override = default;

    // Null for another name or interface, or when the registry cannot make the class.
    void* CreateObject(const char* name, const char* interfaceGUID) override
    {
        if (name == nullptr || !IsInterface(interfaceGUID) || std::strcmp(name, m_name.GetString()) != 0)
            return nullptr;
        return Runtime::CreateObject(m_class.GetString(), Runtime::TInterfaceGUID<I>::Value);
    }

    bool DeleteObject(void* object, const char* interfaceGUID) override
    {
        if (!IsInterface(interfaceGUID))
            return false;
        delete static_cast<I*>(object);
        return true;
    }

    Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override { return nullptr; }
    IClonableNamedObjectsFactory* Clone() const override { return new TRuntimeObjectFactory(*this); }

private:
    static bool IsInterface(const char* interfaceGUID)
    {
        return interfaceGUID != nullptr && std::strcmp(interfaceGUID, Runtime::TInterfaceGUID<I>::Value) == 0;
    }

    Core::CCharString m_name;
    Core::CCharString m_class;
};

} // namespace Zorvik::DataModel::Objects

#pragma once

#include "Zorvik/Runtime/INamedObjectsFactory.h"

namespace Zorvik::Runtime {

// A factory that names nothing: whoever asks it for an object goes on with its own defaults.
class CEmptyNamedObjectsFactory : public virtual INamedObjectsFactory {
public:
    void* CreateObject(const char* name, const char* interfaceGUID) override;
    bool DeleteObject(void* object, const char* interfaceGUID) override;
    Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override;
};

} // namespace Zorvik::Runtime

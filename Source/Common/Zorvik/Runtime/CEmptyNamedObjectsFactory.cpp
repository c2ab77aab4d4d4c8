/*
 * Answers every request with nothing: no object is created or deleted, and there is no list of
 * names to walk.
 */
#include "Zorvik/Runtime/CEmptyNamedObjectsFactory.h"

namespace Zorvik::Runtime {

void* CEmptyNamedObjectsFactory::CreateObject(const char*, const char*)
{
    return nullptr;
}

bool CEmptyNamedObjectsFactory::DeleteObject(void*, const char*)
{
    return false;
}

Containers::IConstValueIterator<const char*>* CEmptyNamedObjectsFactory::BuildNamesIterator() const
{
    return nullptr;
}

} // namespace Zorvik::Runtime

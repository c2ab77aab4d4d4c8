#pragma once

#include "Zorvik/DataModel/IDataModelPersistencyPolicy.h"

namespace Zorvik::DataModel {

// The rules of the metadata items "persistent" (0 or NaN: never saved nor loaded),
// "persistence_context" (the contexts that save and load the object), "locked" (1 or NaN:
// loading in a lock context leaves the object alone) and "lock_context" (default "Preset").
// A context list is ';'-separated; a leading '-' excludes the listed contexts, a leading '+'
// or none includes them; names compare exactly. Stateless: callable from any thread.
class CDataModelPersistencyPolicy : public virtual IDataModelPersistencyPolicy {
public:
    // The process-wide instance; never deleted by its users.
    static CDataModelPersistencyPolicy* GetInstance();

    // The "locked" item is not saved in a context where the object is locked, whatever its
    // value; every other item passes.
    bool ShouldSaveMetadataItem(const Containers::IConstNamedAttributes* context,
                                const Runtime::INamedObjectsFactory* metadata, const char* name) const override;
    // Neither "locked" nor "lock_context" is loaded in a context where the object is locked, so
    // loading there never changes whether the object is locked; every other item passes.
    bool ShouldLoadMetadataItem(const Containers::IConstNamedAttributes* context,
                                const Runtime::INamedObjectsFactory* metadata, const char* name) const override;
    bool ShouldSaveObject(const Containers::IConstNamedAttributes* context, const IConstObjectInfo* info) const override;
    bool ShouldLoadObject(const Containers::IConstNamedAttributes* context, const IConstObjectInfo* info) const override;

    // Whether the context name is one the list selects.
    static bool MatchesContext(const char* contextName, const char* list);
};

} // namespace Zorvik::DataModel

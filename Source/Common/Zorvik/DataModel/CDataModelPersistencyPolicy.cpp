/*
 * Decides whether an object or a metadata item takes part in a save or a load, from the context's
 * name and the object's metadata. The object tests look at "persistent" and "persistence_context"
 * first, and a load then also respects the lock. The policy holds no data, so one shared instance
 * serves all callers.
 */
#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"

#include <cmath>

namespace Zorvik::DataModel {

namespace {

using Containers::IConstNamedAttributes;
using Objects::IConstCaptureParam;
using Objects::IConstCaptureString;
using Runtime::INamedObjectsFactory;

constexpr char ApplicativeContext[] = "ApplicativeContext";
constexpr char DefaultLockContext[] = "Preset";

const char* GetApplicativeContext(const IConstNamedAttributes* context)
{
    return context != nullptr ? context->GetAttribute(ApplicativeContext) : nullptr;
}

// NaN counts as whatever is expected, so the cautious answer wins: a NaN in "persistent" stops the
// save, one in "locked" counts as locked.
bool CountsAs(double value, double expected) { return value == expected || std::isnan(value); }

// Without a context name or without a list nothing restricts the object, and it persists.
bool IsPersistentInContext(const IConstNamedAttributes* context, const INamedObjectsFactory* metadata)
{
    const char* name = GetApplicativeContext(context);
    if (name == nullptr)
        return true;
    const TMetadataItem<IConstCaptureString> list(metadata, "persistence_context");
    return !list || CDataModelPersistencyPolicy::MatchesContext(name, list->GetValue());
}

// Tells whether a lock would apply in this context, not whether the object is locked: the value of
// "locked" is left to the caller. Without a "lock_context" list the lock applies in "Preset" only;
// without a context name it never does.
bool IsLockedInContext(const IConstNamedAttributes* context, const INamedObjectsFactory* metadata)
{
    const char* name = GetApplicativeContext(context);
    if (name == nullptr)
        return false;
    const TMetadataItem<IConstCaptureString> list(metadata, "lock_context");
    return CDataModelPersistencyPolicy::MatchesContext(name, list ? list->GetValue() : DefaultLockContext);
}

} // namespace

CDataModelPersistencyPolicy* CDataModelPersistencyPolicy::GetInstance()
{
    static CDataModelPersistencyPolicy instance;
    return &instance;
}

// "Preset;Bank" and "+Preset;Bank" match "Bank" but not "Song"; "-Preset;Bank" matches "Song" but
// not "Bank". The sign stands once, in front, and covers the whole list. A null list matches
// nothing.
bool CDataModelPersistencyPolicy::MatchesContext(const char* contextName, const char* list)
{
    if (list == nullptr)
        return false;
    if (list[0] == '-')
        return !CoreUtilities::ContainsToken(contextName, list + 1, ';');
    if (list[0] == '+')
        ++list;
    return CoreUtilities::ContainsToken(contextName, list, ';');
}

// Only "locked" can be held back, whatever its value; "lock_context" is still saved.
bool CDataModelPersistencyPolicy::ShouldSaveMetadataItem(const IConstNamedAttributes* context,
                                                         const INamedObjectsFactory* metadata, const char* name) const
{
    return !CoreUtilities::StrEqual(name, "locked") || !IsLockedInContext(context, metadata);
}

// A load in a context where the object is locked leaves its whole lock state alone: a stream
// that brought its own "lock_context" would otherwise lift the lock for the loads that follow.
bool CDataModelPersistencyPolicy::ShouldLoadMetadataItem(const IConstNamedAttributes* context,
                                                         const INamedObjectsFactory* metadata, const char* name) const
{
    const bool lockItem = CoreUtilities::StrEqual(name, "locked") || CoreUtilities::StrEqual(name, "lock_context");
    return !lockItem || !IsLockedInContext(context, metadata);
}

bool CDataModelPersistencyPolicy::ShouldSaveObject(const IConstNamedAttributes* context,
                                                   const IConstObjectInfo* info) const
{
    const INamedObjectsFactory* metadata = info != nullptr ? info->GetMetadata() : nullptr;
    if (metadata == nullptr)
        return true;
    const TMetadataItem<IConstCaptureParam> persistent(metadata, "persistent");
    if (persistent && CountsAs(persistent->GetValue(), 0.0))
        return false;
    return IsPersistentInContext(context, metadata);
}

// What would not be saved is not loaded either. With "locked" at 1 and no "lock_context", a load
// in "Preset" is refused while one in "Song" goes through.
bool CDataModelPersistencyPolicy::ShouldLoadObject(const IConstNamedAttributes* context,
                                                   const IConstObjectInfo* info) const
{
    if (!ShouldSaveObject(context, info))
        return false;
    const INamedObjectsFactory* metadata = info != nullptr ? info->GetMetadata() : nullptr;
    if (metadata == nullptr)
        return true;
    const TMetadataItem<IConstCaptureParam> locked(metadata, "locked");
    return !(locked && CountsAs(locked->GetValue(), 1.0) && IsLockedInContext(context, metadata));
}

} // namespace Zorvik::DataModel

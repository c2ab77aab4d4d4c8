#pragma once

#include "Zorvik/Containers/IConstCount.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

class ISkinCollectionItem;

// Makes and holds the items of one collection. GetCount is the number of item slots, filled
// or not; a resize is bracketed by BeginResize and EndResize with the same delta.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount {
public:
    virtual void BeginResize(int delta) = 0;
    // Builds the item of slot index with the defines as the content's parameters; false when
    // it built with errors (the item is stored all the same).
    virtual bool CreateItem(int index, const Containers::IConstNamedAttributes& defines) = 0;
    // The same build, only to report the content's errors.
    virtual bool CreateItemReporting(int index, const Containers::IConstNamedAttributes& defines) = 0;
    virtual void DeleteItem(int index) = 0;
    // Null for an empty slot or an index out of range.
    virtual ISkinCollectionItem* GetItem(int index) = 0;
    virtual void EndResize(int delta) = 0;
    ~ISkinCollectionItemFactory() override = default;
};

} // namespace Zorvik::AppEngine

#pragma once

#include "Zorvik/DataModel/IConstObjectInfo.h"

namespace Zorvik::DataModel {

class IObjectInfo : public virtual IConstObjectInfo {
public:
    // A null text clears.
    virtual void SetName(const char* name) = 0;
    virtual void SetComment(const char* comment) = 0;
    // Keeps an own clone of the metadata; null clears.
    virtual void SetMetadata(const Runtime::IClonableNamedObjectsFactory* metadata) = 0;
    // Name, comment and a clone of the metadata, with one notification.
    virtual void CopyFrom(const IConstObjectInfo& other) = 0;
};

} // namespace Zorvik::DataModel

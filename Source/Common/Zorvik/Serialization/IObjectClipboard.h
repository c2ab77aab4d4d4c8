#pragma once

#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/ITypeSerializable.h"

namespace Zorvik::Serialization {

// Copy and paste of serializable objects under a format that names the context they were copied
// in and their data type (a class or interface GUID), so that a paste target sees whether the
// clipboard holds something it accepts. A null data type or name matches any.
class IObjectClipboard {
public:
    virtual bool Clear() = 0;
    virtual bool CopyObject(const ISerialize& object, const char* dataType, const char* name) = 0;
    // Records the object's class GUID; a null data type files it under that GUID.
    virtual bool CopyTypedObject(const ITypeSerializable& object, const char* dataType, const char* name) = 0;
    virtual bool IsObjectAvailable(const char* dataType, const char* name) = 0;
    virtual bool CanPasteNewObject(const char* interfaceGuid, const char* name) = 0;
    virtual bool PasteObject(IDeSerialize& object, const char* dataType, const char* name) = 0;
    // A new object of the recorded class under the interface, owned by the caller; null when none.
    virtual void* PasteNewObject(const char* interfaceGuid, const char* name) = 0;
    virtual ~IObjectClipboard() = default;
};

} // namespace Zorvik::Serialization

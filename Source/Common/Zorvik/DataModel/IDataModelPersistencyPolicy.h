#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Runtime {
class INamedObjectsFactory;
}

namespace Zorvik::DataModel {

class IConstObjectInfo;

// Decides which model objects and which of their metadata items a save or load in a context
// takes. The context is the stream's attribute set, whose "ApplicativeContext" names the
// situation ("Preset" for presets); it, the metadata and the info may be null.
class IDataModelPersistencyPolicy {
public:
    virtual bool ShouldSaveMetadataItem(const Containers::IConstNamedAttributes* context,
                                        const Runtime::INamedObjectsFactory* metadata, const char* name) const = 0;
    virtual bool ShouldLoadMetadataItem(const Containers::IConstNamedAttributes* context,
                                        const Runtime::INamedObjectsFactory* metadata, const char* name) const = 0;
    virtual bool ShouldSaveObject(const Containers::IConstNamedAttributes* context, const IConstObjectInfo* info) const = 0;
    virtual bool ShouldLoadObject(const Containers::IConstNamedAttributes* context, const IConstObjectInfo* info) const = 0;
    virtual ~IDataModelPersistencyPolicy() = default;
};

} // namespace Zorvik::DataModel

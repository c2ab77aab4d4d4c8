#pragma once

#include "Zorvik/DataModel/IFileLoader.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

#include <memory>

namespace Zorvik::DataModel {

namespace Objects {
class ICustomPropertyInit;
class IDynamicPropertyValueLoader;
} // namespace Objects

// Loads a custom property from a file through the value loader that the property's metadata
// names after the file's extension ("fxp_file_loader" for "x.FXP"), else "ANY_file_loader".
class CCustomPropertyFileLoader : public virtual IFileLoader {
public:
    // The property is not owned; the context (may be null) is, and prepares loaded values.
    CCustomPropertyFileLoader(Objects::ICaptureCustomProperty* property, Objects::ICustomPropertyInit* context);
    ~CCustomPropertyFileLoader() override;

    bool LoadFile(const char* path) override;

private:
    bool LoadWith(Objects::IDynamicPropertyValueLoader& loader, const char* path);

    Objects::ICaptureCustomProperty* m_property;
    std::unique_ptr<Objects::ICustomPropertyInit> m_context;
};

} // namespace Zorvik::DataModel

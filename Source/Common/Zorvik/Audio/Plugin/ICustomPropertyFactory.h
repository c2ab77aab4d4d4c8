#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::Audio::Plugin {

// Makes custom properties over the plug-in's own objects (the filter's internal state).
class ICustomPropertyFactory {
public:
    // A new property the caller owns.
    virtual DataModel::Objects::ICaptureCustomProperty* CreateCustomProperty() = 0;
    virtual ~ICustomPropertyFactory() = default;
};

} // namespace Zorvik::Audio::Plugin

#pragma once

#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"

namespace Zorvik::AppEngine {

class IAppGuiNotifier;

// What a custom widget sees while it connects: the model's objects, and the host that draws it.
class IAppGuiConnect : public virtual IAppModelConnect {
public:
    // The host of the widget being connected; null without one.
    virtual IAppGuiNotifier* GetGuiNotifier() = 0;
};

} // namespace Zorvik::AppEngine

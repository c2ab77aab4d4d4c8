#pragma once

#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"

namespace PluginsFilters {

// An action a skin may name for a product command this module does not offer: it connects and
// runs, changing nothing, so skins that bind it still load.
class CQuilloryDummyAction : public Zorvik::AppEngine::CBaseCustomAction {
public:
    bool Execute() override { return true; }
    bool Connect(Zorvik::AppEngine::IAppModelConnect&) override { return true; }
    void Disconnect() override {}
};

class CQuilloryDummyActionFactory : public Zorvik::AppEngine::CBaseCustomActionFactory {
public:
    Zorvik::AppEngine::ICustomAction* CreateAction(const Zorvik::Containers::IConstNamedAttributes&) const override;
};

} // namespace PluginsFilters

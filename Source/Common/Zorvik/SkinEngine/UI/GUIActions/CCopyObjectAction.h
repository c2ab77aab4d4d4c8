#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/SkinEngine/UI/CObjectDataProvider.h"

namespace Zorvik::AppEngine::GUIActions {

// "CopyObject": empties the system clipboard and puts a model object's data there.
class CCopyObjectAction : public CBaseCustomAction {
public:
    explicit CCopyObjectAction(const char* objectId) : m_objectId(objectId) {}

    CObjectDataProvider& GetProvider() { return m_provider; }
    // False when the object is missing.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override { m_provider.Disconnect(); }
    // False when nothing was copied; nothing is shown.
    bool Execute() override;

private:
    CObjectDataProvider m_provider;
    Core::CCharString m_objectId;
};

class CCopyObjectActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions

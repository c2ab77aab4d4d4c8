#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectFileLoader.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectFilePath.h"

namespace Zorvik::AppEngine::GUIActions {

// "LoadObject": loads a file, named by a fixed path or a model string and looked for under the
// roots, into a model object; a failed load shows an error box.
class CLoadObjectAction : public CBaseCustomAction {
public:
    CLoadObjectAction(const char* objectId, const char* filePathStringId)
        : m_file(filePathStringId), m_objectId(objectId)
    {
    }

    CObjectFilePath& GetFile() { return m_file; }
    CObjectFileLoader& GetLoader() { return m_loader; }

    // False when the object, the string or the index parameter named is missing; the model's
    // "alive" parameter is taken when there is one.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    // False when the load failed (the box has said so).
    bool Execute() override;

private:
    CObjectFilePath m_file;
    CObjectFileLoader m_loader;
    Core::CCharString m_objectId;
};

class CLoadObjectActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions

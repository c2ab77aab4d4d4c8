#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectFilePath.h"

namespace Zorvik::Runtime {
class IDynamicObject;
}

namespace Zorvik::AppEngine::GUIActions {

// "SaveObject": writes a model object to a file named by a fixed path or a model string; a
// relative path goes below the indexed root (the first when the index is none).
class CSaveObjectAction : public CBaseCustomAction {
public:
    CSaveObjectAction(const char* objectId, const char* filePathStringId)
        : m_file(filePathStringId), m_objectId(objectId)
    {
    }

    void SetApplicativeType(const char* type) { m_applicativeType = type; }
    void SetSaveContext(const char* context) { m_saveContext = context; }
    CObjectFilePath& GetFile() { return m_file; }

    // False when the object, the string or the index parameter named is missing.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    // False when nothing was written; no failure is shown.
    bool Execute() override;

private:
    Core::CCharString m_applicativeType;
    Core::CCharString m_saveContext;
    CObjectFilePath m_file;
    Runtime::IDynamicObject* m_object = nullptr;
    Core::CCharString m_objectId;
};

class CSaveObjectActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions

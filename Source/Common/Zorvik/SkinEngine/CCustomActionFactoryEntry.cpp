#include "Zorvik/SkinEngine/CCustomActionFactoryEntry.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/CCustomActionConnect.h"
#include "Zorvik/SkinEngine/CCustomActionWrapper.h"
#include "Zorvik/SkinEngine/CPreProAppModel.h"
#include "Zorvik/SkinEngine/ICustomAction.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"

#include <memory>

namespace Zorvik::AppEngine {

CCustomActionFactoryEntry::CCustomActionFactoryEntry(const char* name, ICustomActionFactory* factory, bool owned)
    : m_name(name), m_factory(factory, owned ? 1 : 0)
{
}

ICustomAction* CCustomActionFactoryEntry::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    ICustomActionFactory* factory = m_factory.Get();
    return factory != nullptr ? factory->CreateAction(attributes) : nullptr;
}

bool CCustomActionFactoryEntry::PreParseAction(const Containers::IConstNamedAttributes& attributes,
                                               ISkinModelExposure& used, ISkinModel& model) const
{
    std::unique_ptr<ICustomAction> action(CreateAction(attributes));
    if (action == nullptr)
        return false;
    // Nothing exists yet: what the action would say about missing objects is not news.
    Core::IMessageLog* previous = action->SetMessageLog(nullptr);
    CPreProAppModel preParse(used, model);
    action->Connect(preParse);
    action->Disconnect();
    action->SetMessageLog(previous);
    return true;
}

bool CCustomActionFactoryEntry::CreateModelAction(const Containers::IConstNamedAttributes& attributes,
                                                  const CCustomActionTarget& target,
                                                  Core::TIReturnCommand<bool>*& linkCommand) const
{
    linkCommand = nullptr;
    ICustomAction* action = CreateAction(attributes);
    if (action == nullptr)
        return false;
    auto wrapper = std::make_unique<CCustomActionWrapper>(action);
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0') {
        if (target.log != nullptr) {
            Core::CCharString text("Cannot create action of type ");
            text.Append(m_name);
            text.Append(": id field is empty.");
            target.log->LogMessage(Core::kMessageError, text.GetString(), 0);
        }
        return false;
    }
    // An action that nothing in the skin refers to is not built.
    if (!target.used.HasName(id))
        return true;
    ParseEnabledAttribute(*wrapper, attributes, nullptr, target.model, target.used);
    ParseObjectInfoAttributes(wrapper->GetActionInfo(), attributes, nullptr, target.log);
    // The model owns the wrapper whether or not it takes the id (a taken id is reported there).
    // One it refused is never disconnected, so it is not connected either.
    if (target.model.AddConnectedAction(id, wrapper.release(), &target.used, true))
        linkCommand = new CCustomActionConnect(*action, target.objects, target.model, target.log);
    return true;
}

} // namespace Zorvik::AppEngine

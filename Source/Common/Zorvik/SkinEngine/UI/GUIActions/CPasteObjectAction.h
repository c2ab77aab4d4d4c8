#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CBaseCustomAction.h"
#include "Zorvik/SkinEngine/CBaseCustomActionFactory.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CClipboardChangeTimer.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataReceiver.h"

#include <cstdint>

namespace Zorvik::System {
class ITimerProvider;
}

namespace Zorvik::AppEngine::GUIActions {

// "PasteObject": reads a model object's data from the system clipboard into the object; a
// failure shows an error box. With an element id, the model parameter id + ".enabled" follows,
// on the 500 ms clipboard timer its model's paste actions share, whether the clipboard holds
// data the action can paste; the clipboard's formats are only walked when its sequence number
// changed.
class CPasteObjectAction : public CBaseCustomAction {
public:
    static constexpr int updatePeriod = CClipboardChangeTimer::updatePeriod;

    // An empty id drives no enabled parameter.
    CPasteObjectAction(const char* id, const char* objectId);
    ~CPasteObjectAction() override;

    CObjectDataReceiver& GetReceiver() { return m_receiver; }
    // False when the object or the model's "alive" parameter is missing.
    bool Connect(IAppModelConnect& model) override;
    void Disconnect() override;
    // False when nothing was pasted (the box has said so).
    bool Execute() override;
    // Refreshes the enabled parameter when the clipboard changed since the last time.
    void UpdateEnabled();

private:
    Core::CCharString m_enabledParamId;
    CObjectDataReceiver m_receiver;
    DataModel::Objects::ICaptureParam* m_enabledParam = nullptr;
    Core::CCharString m_objectId;
    System::ITimerProvider* m_timerProvider = nullptr;
    std::int64_t m_lastSequenceNumber = -1;
    Core::TCommand<CPasteObjectAction, void> m_updateCommand{this, &CPasteObjectAction::UpdateEnabled};
};

class CPasteObjectActionFactory : public CBaseCustomActionFactory {
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace Zorvik::AppEngine::GUIActions

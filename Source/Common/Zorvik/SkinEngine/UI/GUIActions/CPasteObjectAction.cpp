/*
 * Binds a receiver to a model object and lets it load the clipboard's data when the action
 * executes. Connect also registers m_updateCommand with the shared timer when an enabled parameter
 * exists; each tick then reaches UpdateEnabled, which compares sequence numbers before it asks the
 * receiver. Disconnect undoes the registration and the bindings, and the destructor calls it too.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/CPasteObjectAction.h"

#include "Zorvik/GUI/MessageBoxes.h"
#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"
#include "Zorvik/DataModel/AppEngine/IConstAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CClipboardChangeTimer.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/CClipboard.h"

namespace Zorvik::AppEngine::GUIActions {

CPasteObjectAction::CPasteObjectAction(const char* id, const char* objectId) : m_objectId(objectId)
{
    // An id of "paste1" gives "paste1.enabled"; without an id the name stays empty and Connect
    // looks up no such parameter.
    if (id != nullptr && id[0] != '\0') {
        m_enabledParamId = id;
        m_enabledParamId.Append(".enabled");
    }
}

// The command is a member, so it must leave the timer's listeners before it is destroyed.
CPasteObjectAction::~CPasteObjectAction() { Disconnect(); }

bool CPasteObjectAction::Connect(IAppModelConnect& model)
{
    Core::IMessageLog* log = GetMessageLog();
    Runtime::IDynamicObject* object = GetTypedObject<Runtime::IDynamicObject>(model, m_objectId.GetString(), log, "object");
    if (object != nullptr)
        m_receiver.SetObject(object);
    DataModel::Objects::ICaptureParam* alive = IConstAppObjectsDictionary::GetParam(model, "alive", log, "object");
    if (alive != nullptr)
        m_receiver.SetAliveParam(alive);
    m_timerProvider = model.GetTimerProvider();
    // Looked up without a log, and not counted in the result below: a model may lack this
    // parameter.
    if (m_enabledParamId.GetLength() > 0)
        m_enabledParam = GetTypedObject<DataModel::Objects::ICaptureParam>(model, m_enabledParamId.GetString(), nullptr, "");
    if (m_enabledParam != nullptr) {
        if (m_timerProvider != nullptr)
            CClipboardChangeTimer::AddListener(*m_timerProvider, m_updateCommand);
        // The first check need not wait for a timer tick. It comes after the receiver is set up
        // because it asks the receiver about the data.
        UpdateEnabled();
    }
    // A false result undoes nothing: the listener and the bindings made so far stay until
    // Disconnect.
    return object != nullptr && alive != nullptr;
}

void CPasteObjectAction::Disconnect()
{
    // Has to run before the pointers are cleared, since it needs both and repeats the condition
    // under which the listener was added.
    if (m_enabledParam != nullptr && m_timerProvider != nullptr)
        CClipboardChangeTimer::RemoveListener(*m_timerProvider, m_updateCommand);
    m_receiver.Disconnect();
    m_enabledParam = nullptr;
    m_timerProvider = nullptr;
}

void CPasteObjectAction::UpdateEnabled()
{
    System::IClipboard* clipboard = System::GetClipboard();
    if (m_enabledParam == nullptr || clipboard == nullptr)
        return;
    const std::uint32_t sequence = clipboard->GetSequenceNumber();
    // The stored number is 64 bits wide and starts at -1, which no unsigned 32-bit number equals,
    // so the first comparison always goes on.
    if (sequence == m_lastSequenceNumber)
        return;
    m_lastSequenceNumber = sequence;
    const bool captured = m_enabledParam->IsCaptured();
    m_enabledParam->BeginCapture();
    m_enabledParam->SetValue(m_receiver.IsDataAvailable(*clipboard) ? 1.0 : 0.0);
    if (!captured)
        m_enabledParam->EndCapture();
}

bool CPasteObjectAction::Execute()
{
    System::IClipboard* clipboard = System::GetClipboard();
    if (clipboard != nullptr && m_receiver.LoadData(*clipboard))
        return true;
    GUI::ShowErrorMessageBox(nullptr, "Could not paste data from clipboard.", "Paste Error");
    return false;
}

ICustomAction* CPasteObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    auto* action = new CPasteObjectAction(ReadTextAttribute(attributes, "id").GetString(),
                                          ReadTextAttribute(attributes, "object_id").GetString());
    action->GetReceiver().GetFormat().SetContext(ReadTextAttribute(attributes, "paste_context").GetString());
    action->GetReceiver().GetFormat().SetApplicativeType(ReadTextAttribute(attributes, "applicative_type").GetString());
    return action;
}

} // namespace Zorvik::AppEngine::GUIActions

#include "Zorvik/SkinEngine/UI/CDragDropConnect.h"

#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/GUI/IDragDrop.h"
#include "Zorvik/GUI/IWidgetBase.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CModelDragDropCaptures.h"
#include "Zorvik/SkinEngine/UI/CObjectDataProvider.h"
#include "Zorvik/SkinEngine/UI/CObjectFileDataReceiver.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataReceiver.h"

namespace Zorvik::AppEngine {

namespace {

// Resets a moved object to its default with the model's notifications off meanwhile.
class CCleanupCb : public Core::ICommand {
public:
    CCleanupCb(Runtime::IDynamicObject& object, ISkinModel& model) : m_object(object), m_model(model) {}
    bool Execute() override
    {
        const bool enabled = m_model.IsEnabled();
        m_model.Enable(false);
        const bool reset = DataModel::ResetModelObject(m_object);
        if (enabled)
            m_model.Enable(true);
        return reset;
    }

private:
    Runtime::IDynamicObject& m_object;
    ISkinModel& m_model;
};

// Takes the capture back from the widget when the skin disconnects: the model, which owns the
// capture, may go before the widget.
class CWithdrawDragDrop : public Core::ICommand {
public:
    CWithdrawDragDrop(GUI::IWidgetBase& widget, GUI::IDragDropSource* source, GUI::IDragDropTarget* target)
        : m_widget(widget), m_source(source), m_target(target)
    {
    }
    bool Execute() override
    {
        if (m_source != nullptr)
            m_widget.RemoveDragDropSource(m_source);
        if (m_target != nullptr)
            m_widget.RemoveDragDropTarget(m_target);
        return true;
    }

private:
    GUI::IWidgetBase& m_widget;
    GUI::IDragDropSource* m_source;
    GUI::IDragDropTarget* m_target;
};

const char* EntryAt(const std::vector<Core::CCharString>& list, std::size_t index)
{
    return index < list.size() ? list[index].GetString() : nullptr;
}

void LogError(CSkinUIElementsHandler& handler, const char* id, const char* text)
{
    Core::IMessageLog* log = handler.GetModelFactory().GetMessageLog();
    if (log == nullptr)
        return;
    Core::CCharString message(id);
    message.Append(text);
    log->LogMessage(Core::kMessageError, message.GetString(), 0);
}

} // namespace

std::vector<Core::CCharString> SplitSettingList(const Core::CCharString& text)
{
    std::vector<Core::CCharString> entries;
    Core::CCharStringTokenizer entry(text, ';');
    for (entry.First(); !entry.IsAtEnd(); entry.Next())
        entries.emplace_back(entry.GetString());
    return entries;
}

bool CDragSourcesConnect::Execute()
{
    IAppObjectsDictionary* objects = m_handler.GetModelFactory().GetObjectsDictionary();
    ISkinModel& model = m_handler.GetSkinData().GetModel();
    const std::vector<Core::CCharString> ids = SplitSettingList(m_settings.ids);
    const std::vector<Core::CCharString> types = SplitSettingList(m_settings.applicativeTypes);
    bool result = !ids.empty();
    if (ids.empty())
        LogError(m_handler, "", "drag_source_ids string is empty");
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const char* id = ids[index].GetString();
        if (ids[index].GetLength() == 0)
            continue;
        Runtime::IDynamicObject* object = objects != nullptr ? objects->GetObject(id, true) : nullptr;
        if (object == nullptr) {
            result = false;
            continue;
        }
        if (Runtime::InterfaceOf<Serialization::IValueSerialize>(*object) == nullptr) {
            LogError(m_handler, id, ": cannot use as drag source, object is not serializable.");
            result = false;
            continue;
        }
        auto* provider = new CObjectDataProvider;
        m_handler.AddOwnedObject(provider);
        provider->GetFormat().SetContext(m_settings.context.GetString());
        if (const char* type = EntryAt(types, index))
            provider->GetFormat().SetApplicativeType(type);
        provider->SetObject(object);
        result = m_capture.AddDataProvider(provider) && result;
        auto* cleanup = new CCleanupCb(*object, model);
        m_handler.AddOwnedObject(cleanup);
        m_capture.AddMoveCommand(cleanup);
    }
    const bool added = m_widget.AddDragDropSource(&m_capture);
    m_handler.GetSkinData().AddDisconnectCommand(new CWithdrawDragDrop(m_widget, &m_capture, nullptr));
    return added && result;
}

bool CDropTargetsConnect::Execute()
{
    IAppObjectsDictionary* objects = m_handler.GetModelFactory().GetObjectsDictionary();
    const std::vector<Core::CCharString> ids = SplitSettingList(m_settings.ids);
    const std::vector<Core::CCharString> types = SplitSettingList(m_settings.applicativeTypes);
    const std::vector<Core::CCharString> fileTypes = SplitSettingList(m_settings.fileTypes);
    const std::vector<Core::CCharString> nameIds = SplitSettingList(m_settings.fileNameStringIds);
    const std::vector<Core::CCharString> pathIds = SplitSettingList(m_settings.filePathStringIds);
    const std::vector<Core::CCharString> roots = SplitSettingList(m_settings.rootPaths);
    bool result = true;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const char* id = ids[index].GetString();
        if (ids[index].GetLength() == 0)
            continue;
        Runtime::IDynamicObject* object = objects != nullptr ? objects->GetObject(id, true) : nullptr;
        if (object == nullptr) {
            result = false;
            continue;
        }
        if (Runtime::InterfaceOf<Serialization::IValueDeSerialize>(*object) == nullptr) {
            LogError(m_handler, id, ": cannot use as drop target, object is not deserializable.");
            result = false;
            continue;
        }
        const char* type = EntryAt(types, index);
        DataModel::Objects::ICaptureParam* alive = objects->GetParam("alive", true);
        auto* receiver = new GUIActions::CObjectDataReceiver;
        m_handler.AddOwnedObject(receiver);
        receiver->GetFormat().SetContext(m_settings.context.GetString());
        if (type != nullptr)
            receiver->GetFormat().SetApplicativeType(type);
        receiver->SetObject(object);
        receiver->SetAliveParam(alive);
        result = m_capture.AddDataReceiver(receiver, GUI::kDragDropCopy | GUI::kDragDropMove) && result;

        const char* patterns = EntryAt(fileTypes, index);
        if (patterns == nullptr || patterns[0] == '\0')
            continue;
        auto* files = new CObjectFileDataReceiver;
        m_handler.AddOwnedObject(files);
        if (type != nullptr)
            files->GetLoader().SetApplicativeType(type);
        files->GetLoader().SetAliveParam(alive);
        files->GetLoader().SetObject(object);
        files->SetFilePatterns(patterns);
        if (const char* nameId = EntryAt(nameIds, index); nameId != nullptr && nameId[0] != '\0')
            files->SetNameString(objects->GetString(nameId, true));
        if (const char* pathId = EntryAt(pathIds, index); pathId != nullptr && pathId[0] != '\0')
            files->SetPathString(objects->GetString(pathId, true));
        if (const char* folders = EntryAt(roots, index); folders != nullptr && folders[0] != '\0')
            files->SetRootPaths(folders);
        result = m_capture.AddDataReceiver(files, GUI::kDragDropCopy) && result;
    }
    m_widget.AddDragDropTarget(&m_capture);
    m_handler.GetSkinData().AddDisconnectCommand(new CWithdrawDragDrop(m_widget, nullptr, &m_capture));
    return result;
}

} // namespace Zorvik::AppEngine

/*
 * Loads, enables, saves and releases the models of a plug-in instance by handing each piece of
 * work to a shared message-loop thread and waiting for it. SetConnections starts it: the global
 * and shared models are taken from a process-wide table, then the own model is loaded with
 * pointers to both, so unloading has to go the other way round. A load that fails leaves its
 * pointer null, and the remaining methods treat null as having no such model. Change events of the
 * shared and own models are forwarded to the instance's own events.
 */
#include "Zorvik/Audio/Plugin/CAudioPluginModel.h"

#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/Audio/Plugin/CGlobalModelStateFile.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/Serialization/CEmptyDataObject.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Zorvik::Audio::Plugin {

namespace {

// A model of the process-wide table and the number of instances that use it.
struct CProcessModelEntry {
    // The table owns the model: erasing the entry destroys it, while the instances hold plain
    // pointers.
    std::unique_ptr<AppEngine::ISkinModel> model;
    int users = 0;
};

// The shared and global models of the process by file path; only the model thread uses it.
std::unordered_map<std::string, CProcessModelEntry>& ProcessModels()
{
    // Allocated once and not deleted, so no destructor of the table runs at process exit, when the
    // model thread may already be gone.
    static auto* table = new std::unordered_map<std::string, CProcessModelEntry>();
    return *table;
}

// Holds a reference to the caller's function, not a copy, so it is valid only while the caller
// waits, as RunOnModelThread does.
class CModelThreadWork : public Core::ICommand {
public:
    explicit CModelThreadWork(const std::function<void()>& work) : m_work(work) {}
    bool Execute() override
    {
        m_work();
        return true;
    }

private:
    const std::function<void()>& m_work;
};

// Reads the model and remembers whether the stream held its object at all.
class CPresentModelReader : public Serialization::IDeSerialize {
public:
    explicit CPresentModelReader(AppEngine::ISkinModel& model) : m_model(model) {}
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        // Set by the mere call, so an object that is there but fails to read still counts as
        // present and is not replaced by defaults.
        m_present = true;
        return m_model.DeSerializeFrom(stream);
    }
    bool IsPresent() const { return m_present; }

private:
    AppEngine::ISkinModel& m_model;
    bool m_present = false;
};

// A load may report success and still log errors; the loaders treat that as a failure too.
bool HasErrors(const CoreUtilities::CMemMessageLog& log)
{
    return log.GetMessageCount(Core::kMessageError) > 0;
}

// A name, or the file name of the path when the name is empty.
Core::CCharString NameOr(const char* name, const char* path, bool withExtension)
{
    if (name != nullptr && *name != '\0') {
        return Core::CCharString(name);
    }
    std::unique_ptr<char[]> fileName(withExtension ? System::GetFileName(path) : System::GetFileNameWithoutExtension(path));
    return Core::CCharString(fileName.get());
}

} // namespace

// Loads nothing yet. The two commands are the listeners later added to the models, and calling one
// notifies this instance's event.
CAudioPluginModel::CAudioPluginModel(IPluginModelFactory* factory, AppEngine::ModelPreparer preparer)
    : m_notifyModelChanged(&m_modelChanged, &System::CMTEventProvider::Notify),
      m_notifyEnableChanged(&m_enableChanged, &System::CMTEventProvider::Notify),
      m_factory(factory),
      m_preparer(preparer)
{
}

// The own model goes first because it was loaded with pointers to the other two. After
// SetConnections(nullptr) these calls find null pointers and do nothing.
CAudioPluginModel::~CAudioPluginModel()
{
    UnloadModel();
    UnloadSharedModel();
    UnloadGlobalModel();
}

// Returns after the work is done, which lets callers capture locals by reference and read results
// from them.
void CAudioPluginModel::RunOnModelThread(const std::function<void()>& work) const
{
    CModelThreadWork command(work);
    m_modelThread.GetInstance()->InvokeSync(&command, false);
}

// The load methods ask these virtual getters rather than the connections, so a derived class can
// supply other paths.
void CAudioPluginModel::GetModelFile(Core::CCharString& path) const
{
    path = m_connections.modelFile;
}

void CAudioPluginModel::GetSharedModelFile(Core::CCharString& path) const
{
    path = m_connections.sharedModelFile;
}

void CAudioPluginModel::GetGlobalModelFile(Core::CCharString& path) const
{
    path = m_connections.globalModelFile;
}

void CAudioPluginModel::SetConnections(const CPluginModelConnections* connections)
{
    // Replaced before unloading, which is harmless because the unload methods use the paths
    // remembered at load time. A second call with connections reloads the own model but keeps
    // shared and global models already held; null has to come first to exchange them.
    m_connections = connections != nullptr ? *connections : CPluginModelConnections();
    if (connections != nullptr) {
        LoadGlobalModel();
        LoadSharedModel();
        LoadModel();
    } else {
        UnloadModel();
        UnloadSharedModel();
        UnloadGlobalModel();
    }
}

// The loaders use m_factory without a further test and rely on this one having passed.
bool CAudioPluginModel::IsLoadable(const Core::CCharString& path) const
{
    return m_factory != nullptr && path.GetLength() > 0 && System::FileExists(path.GetString());
}

// On the model thread: the table's model for the path, or a new one loaded from the file.
AppEngine::ISkinModel* CAudioPluginModel::TakeProcessModel(const Core::CCharString& path, bool global)
{
    auto& table = ProcessModels();
    // The key is the path text as given, so two spellings of one file make two models. With two
    // instances on one path the count goes 1, 2 on loading and 1, 0 on unloading, and the model is
    // deleted at 0.
    const auto found = table.find(path.GetString());
    if (found != table.end()) {
        ++found->second.users;
        return found->second.model.get();
    }
    System::CMessageLoopThread& loop = *m_modelThread.GetInstance();
    std::unique_ptr<AppEngine::ISkinModel> model(m_factory->CreateModel(loop, loop, nullptr));
    if (!model) {
        return nullptr;
    }
    CoreUtilities::CMemMessageLog log;
    const bool loaded = m_factory->LoadModelFile(path.GetString(), *model, log, m_preparer);
    // The load kept the model thread busy: its timers start their periods afresh.
    loop.ClearPendingTimers();
    // The unfinished model is destroyed on return and the table has no entry yet, so the next
    // instance tries the file again.
    if (!loaded || HasErrors(log)) {
        return nullptr;
    }
    // Done only when the model is first loaded; later users of the entry share the one state file.
    if (global) {
        AttachStateFile(*model, path);
    }
    CProcessModelEntry& entry = table[path.GetString()];
    entry.model = std::move(model);
    entry.users = 1;
    return entry.model.get();
}

// The state file lies in the global settings folder, named after the model (or its file).
void CAudioPluginModel::AttachStateFile(AppEngine::ISkinModel& model, const Core::CCharString& modelPath)
{
    Core::CCharString folder(m_connections.globalSettingsFolder);
    System::CreateFolders(folder.GetString());
    // A model named Main gives Main.xml with the object Main. An unnamed one loaded from
    // global.model gives global.model.xml, and the object name is then taken from that file name
    // without its extension.
    Core::CCharString fileName = NameOr(model.GetName(), modelPath.GetString(), true);
    fileName.Append(".xml");
    const Core::CCharString objectName = NameOr(model.GetName(), fileName.GetString(), false);
    System::AppendPathComponent(folder, fileName.GetString());
    // The model owns the state file object, so it lives as long as the model it refers to.
    model.AddOwnedObject(new CGlobalModelStateFile(model, folder.GetString(), objectName.GetString()));
}

void CAudioPluginModel::LoadGlobalModel()
{
    Core::CCharString path;
    GetGlobalModelFile(path);
    // An instance that already holds the model must not take it again, since it would be counted
    // twice but released once.
    if (m_globalModel != nullptr || !IsLoadable(path)) {
        return;
    }
    RunOnModelThread([&] {
        m_globalModel = TakeProcessModel(path, true);
        if (m_globalModel != nullptr) {
            // Kept as the table key for the unload, because the connections may have changed by
            // then.
            m_globalModelPath = path;
        }
    });
}

void CAudioPluginModel::LoadSharedModel()
{
    Core::CCharString path;
    GetSharedModelFile(path);
    if (m_sharedModel != nullptr || !IsLoadable(path)) {
        return;
    }
    RunOnModelThread([&] {
        m_sharedModel = TakeProcessModel(path, false);
        if (m_sharedModel == nullptr) {
            return;
        }
        m_sharedModelPath = path;
        // Each instance adds its own listener to the shared model, so one change reaches all its
        // users.
        if (Core::IEventProvider* changed = m_sharedModel->GetStateChangedEvent()) {
            changed->AddListener(&m_notifyModelChanged);
        }
    });
}

void CAudioPluginModel::LoadModel()
{
    // Comes before the file test, so connections without a loadable file leave the instance with
    // no own model.
    UnloadModel();
    Core::CCharString path;
    GetModelFile(path);
    if (!IsLoadable(path)) {
        return;
    }
    RunOnModelThread([&] {
        System::CMessageLoopThread& loop = *m_modelThread.GetInstance();
        std::unique_ptr<AppEngine::ISkinModel> model(m_factory->CreateModel(loop, loop, m_connections.customPropertyInitFactory));
        if (!model) {
            return;
        }
        CoreUtilities::CMemMessageLog log;
        const bool loaded = m_factory->LoadPluginModelFile(path.GetString(), *model, m_connections.record, log, &m_notifyModelChanged,
                                                           m_sharedModel, m_globalModel, m_preparer);
        loop.ClearPendingTimers();
        if (!loaded || HasErrors(log)) {
            return;
        }
        // Ownership passes to the raw pointer only after a clean load; on the earlier returns the
        // unique_ptr deletes the model. UnloadModel has to delete it from here on.
        m_model = model.release();
        m_modelPath = path;
        if (Core::IEventProvider* changed = m_model->GetStateChangedEvent()) {
            changed->AddListener(&m_notifyModelChanged);
        }
        if (Core::IEventProvider* enableChanged = m_model->GetEnableChangedEvent()) {
            enableChanged->AddListener(&m_notifyEnableChanged);
        }
    });
}

void CAudioPluginModel::UnloadModel()
{
    if (m_model == nullptr) {
        return;
    }
    RunOnModelThread([&] {
        // The listeners are members of this object, so they are taken off before the model is
        // deleted, and both happen on the model thread where the model was made.
        if (Core::IEventProvider* changed = m_model->GetStateChangedEvent()) {
            changed->RemoveListener(&m_notifyModelChanged);
        }
        if (Core::IEventProvider* enableChanged = m_model->GetEnableChangedEvent()) {
            enableChanged->RemoveListener(&m_notifyEnableChanged);
        }
        delete m_model;
        m_model = nullptr;
        m_modelPath.Clear();
    });
}

void CAudioPluginModel::UnloadSharedModel()
{
    if (m_sharedModel == nullptr) {
        return;
    }
    RunOnModelThread([&] {
        // The shared model may live on for other instances and would otherwise keep calling a
        // listener of an instance that is gone.
        if (Core::IEventProvider* changed = m_sharedModel->GetStateChangedEvent()) {
            changed->RemoveListener(&m_notifyModelChanged);
        }
        m_sharedModel = nullptr;
        auto& table = ProcessModels();
        const auto found = table.find(m_sharedModelPath.GetString());
        // The count drops only if the entry exists, and the last user's erase destroys the model
        // here on the model thread.
        if (found != table.end() && --found->second.users == 0) {
            table.erase(found);
        }
        m_sharedModelPath.Clear();
    });
}

void CAudioPluginModel::UnloadGlobalModel()
{
    if (m_globalModel == nullptr) {
        return;
    }
    // There is no listener to remove, as LoadGlobalModel adds none.
    RunOnModelThread([&] {
        m_globalModel = nullptr;
        auto& table = ProcessModels();
        const auto found = table.find(m_globalModelPath.GetString());
        if (found != table.end() && --found->second.users == 0) {
            table.erase(found);
        }
        m_globalModelPath.Clear();
    });
}

// The model pointer changes only in loads and unloads, which the owner's thread waits for: it
// may look at it without the model thread.
void CAudioPluginModel::Enable(bool enable)
{
    if (m_model == nullptr) {
        return;
    }
    RunOnModelThread([&] { m_model->Enable(enable); });
}

bool CAudioPluginModel::IsEnabled() const
{
    if (m_model == nullptr) {
        return true;
    }
    bool enabled = true;
    RunOnModelThread([&] { enabled = m_model->IsEnabled(); });
    return enabled;
}

// Needs an own model; both callers test for it first. Saving and loading use the same name, so a
// state saved under a different model name is not found and counts as absent.
const char* CAudioPluginModel::GetStateObjectName() const
{
    const char* name = m_model->GetName();
    return name != nullptr && *name != '\0' ? name : "model";
}

bool CAudioPluginModel::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Without an own model nothing is written, and that is no failure.
    if (m_model != nullptr) {
        RunOnModelThread([&] { stream.WriteObject(GetStateObjectName(), *m_model); });
    }
    return true;
}

bool CAudioPluginModel::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    if (m_model != nullptr) {
        RunOnModelThread([&] {
            CPresentModelReader reader(*m_model);
            stream.ReadObject(GetStateObjectName(), reader);
            // Decided by whether the object was there, not by the result of the read. The empty
            // object is made non-incremental, so that missing values mean defaults rather than no
            // change.
            if (!reader.IsPresent() && !stream.IsIncremental()) {
                m_model->DeSerializeFrom(Serialization::CEmptyDataObject(stream.GetContext(), false));
            }
        });
    }
    return true;
}

} // namespace Zorvik::Audio::Plugin

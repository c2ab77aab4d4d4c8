/*
 * Builds a load action over a small skin model, so that a test can change the slot and see how the
 * action answers. The constructor puts the slot and its companion objects into the model under
 * fixed ids; Make then hands those same ids to the action's factory as attributes and connects the
 * result through the model. Load fills the slot with a value that holds a fake plug-in, whose
 * parameters Hosted reaches. One CEditorRecord serves as both edit bracket and change notifier, so
 * the order of the two kinds of calls can be read from a single text. LoadVst2Value stands apart
 * from the fixture and loads a module from disk through the object factory.
 */
#pragma once

#include "FakeAudioPlugin.h"
#include "System/TestInvoker.h"
#include "System/TestTimerProvider.h"
#include "TestSlotValue.h"

#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyLoader.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/IWindow.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/SkinEngine/CLinkAppModel.h"
#include "Zorvik/SkinEngine/CSkinModel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace PluginHostTests {

// A value of the VST 2 module at the path, loaded by the slot's loader; null when it did not load.
inline std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValue> LoadVst2Value(const char* path)
{
    // The cast is not checked at run time, so the type it names and the InterfaceGUID asked for
    // must be the same interface.
    std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValueLoader> loader(
        static_cast<Zorvik::DataModel::Objects::IDynamicPropertyValueLoader*>(Zorvik::Runtime::CreateObject(
            Zorvik::Audio::VSTHost::CVSTPluginPropertyLoader::ClassGUID,
            Zorvik::DataModel::Objects::IDynamicPropertyValueLoader::InterfaceGUID)));
    // A loader that could not be created and a load that gave nothing both end as null. The loader
    // goes at the end of this function, and the value lives on without it.
    return std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValue>(
        loader != nullptr ? loader->LoadValue(path, nullptr) : nullptr);
}

// What the plug-in editor gives the action, recorded in one line: "(" and ")" for the edit
// bracket, "changed" for the change notifier.
class CEditorRecord : public virtual Zorvik::Core::ICapture, public virtual Zorvik::Core::ICommand {
public:
    // Calls are written down in the order they come: a bracket with one change inside reads "(
    // changed )".
    void BeginCapture() override { Add("("); }
    void EndCapture() override { Add(")"); }
    // Constant, even between BeginCapture and EndCapture: an open bracket shows in the text and
    // nowhere else.
    bool IsCaptured() const override { return false; }
    Zorvik::Core::IEventProvider* GetBeginCaptureEvent() override { return nullptr; }
    Zorvik::Core::IEventProvider* GetEndCaptureEvent() override { return nullptr; }
    bool Execute() override
    {
        Add("changed");
        return true;
    }

    // Hands over the text and leaves the record empty, so the next Take holds just what came after
    // this one. The swap is done under the lock, so an entry added from another thread falls whole
    // into one text or the other.
    std::string Take()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::string text;
        text.swap(m_text);
        return text;
    }

private:
    void Add(const char* what)
    {
        // The lock covers the test for an empty text as well as the append: the space goes between
        // entries and never before the first.
        std::lock_guard<std::mutex> guard(m_mutex);
        m_text += m_text.empty() ? what : std::string(" ") + what;
    }

    std::mutex m_mutex;
    std::string m_text;
};

// A skin model with a slot "dsp.input_property3", the sample rate, "alive", the slot's name,
// custom name, error, loaded, bypass and track-undo objects, and an action made by the factory
// over it. The skin's thread is the test's, with a queue the test runs.
class CLoadPluginActionFixture : public ::testing::Test {
protected:
    using Attributes = std::initializer_list<std::pair<const char*, const char*>>;
    using CMTCaptureParam = Zorvik::DataModel::Objects::CMTCaptureParam;

    // The ids used here are the ones Make writes into the attributes, so a change to one needs the
    // same change there.
    CLoadPluginActionFixture()
    {
        model.AddCustomProperty("dsp.input_property3", slot, nullptr, true);
        model.AddCaptureParam("dsp.sample_rate", sampleRate, nullptr, true);
        model.AddCaptureParam("alive", alive, nullptr, true);
        model.AddString("name", name, nullptr, true);
        model.AddString("custom", custom, nullptr, true);
        // Each id is paired with the address of a member pointer, so the loop can create the
        // object and store it in the member in one go. These four members are null until then.
        for (auto [id, param] : {std::pair{"error", &error}, std::pair{"loaded", &loaded}, std::pair{"bypass", &bypass},
                                  std::pair{"track", &track}}) {
            *param = new Zorvik::DataModel::Objects::CCaptureParam;
            (*param)->GetWritableInfo().SetMax(1.0);
            model.AddCaptureParam(id, *param, nullptr, true);
        }
        // The maximum is raised first, so that the 44100 set next lies within the range.
        sampleRate->GetWritableInfo().SetMax(200000.0);
        sampleRate->SetValue(44100.0);
        alive->GetWritableInfo().SetMax(1.0);
        alive->SetValue(1.0);
    }
    ~CLoadPluginActionFixture() override
    {
        // Disconnecting here, in the destructor's body, happens while the model, the slot and the
        // value still exist.
        if (action != nullptr)
            action->Disconnect();
    }

    // Makes the action from the slot's attributes and more, and connects it; an action made
    // before goes first.
    bool Make(Attributes more = {})
    {
        // The old action lets go of the model before the new one is made, so two actions are never
        // connected to the slot through this fixture at once.
        if (action != nullptr)
            action->Disconnect();
        Zorvik::Containers::CNamedAttributes attributes;
        for (const auto& [name, value] :
             {std::pair{"plugin_property_id", "dsp.input_property3"}, std::pair{"plugin_name_string_id", "name"},
              std::pair{"plugin_custom_name_string_id", "custom"}, std::pair{"plugin_error_param_id", "error"},
              std::pair{"plugin_loaded_param_id", "loaded"}, std::pair{"plugin_bypass_param_id", "bypass"},
              std::pair{"track_plugin_undo_param_id", "track"}})
            attributes.SetAttribute(name, value);
        // These go in after the slot's own attributes, so a test's value for a name from the list
        // above is the later one to be set.
        for (const auto& [name, value] : more)
            attributes.SetAttribute(name, value);
        // The factory is a local and goes when Make returns, while the action it made stays in
        // use.
        Zorvik::Audio::PluginHost::CLoadAudioPluginActionFactory factory(&editor, &editor, genericEditors);
        factory.SetMessageLog(&log);
        action.reset(dynamic_cast<Zorvik::Audio::PluginHost::CLoadAudioPluginAction*>(factory.CreateAction(attributes)));
        action->SetMessageLog(&log);
        // The link also lasts just for this call. The action has its message log before it
        // connects.
        Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
        return action->Connect(link);
    }

    // A slot value holding a new fake plug-in with that many parameters; the plug-in stays
    // reachable through `plugin` while a value holds it.
    CTestSlotValue& Load(const char* pluginName = "Fake", int params = 2)
    {
        // A second Load makes `plugin` point to the new plug-in and replaces `value`. The
        // parameters are added before the slot gets the value, so an action already connected
        // finds them all there.
        plugin = new CFakeAudioPlugin(pluginName, DSP::CProcessInfo());
        for (int i = 0; i < params; ++i)
            plugin->GetFakeProcessor().params.Add();
        value = std::make_unique<CTestSlotValue>();
        value->Install(plugin);
        slot->SetValue(*value);
        return *value;
    }
    // Needs a Load before it, and an index below the number of parameters loaded: 0 or 1 after a
    // plain Load(). The index is not checked.
    CMTCaptureParam& Hosted(int index) { return *plugin->GetFakeProcessor().params.items[index]; }
    // Publishes the widget as the skin's, "zorvikUI.widget"; before Make.
    void PublishSkinWidget(Zorvik::GUI::IWidget* widget)
    {
        auto* object = new Zorvik::Runtime::CDynamicObject;
        object->AddInterface(new Zorvik::Core::TOwnership<Zorvik::GUI::IWidget>(widget, 0),
                             Zorvik::GUI::IWidget::InterfaceGUID);
        model.GetObjects()->AddObject("zorvikUI.widget", object, true);
    }
    // The same with the widget of the window.
    void PublishSkinWidget(Zorvik::GUI::IWindow& window)
    {
        PublishSkinWidget(Zorvik::GUI::GetWidgetOfWindow(window.GetSystemObject()));
    }

    ZorvikTest::CQueueInvoker invoker;
    ZorvikTest::CRecordingTimers timers;
    Zorvik::CoreUtilities::CMemMessageLog log;
    CEditorRecord editor;
    // Declared after the timers and the invoker because it is built with their addresses, and so
    // it is destroyed before them.
    Zorvik::AppEngine::CSkinModel model{&timers, &invoker, nullptr, nullptr};
    Zorvik::DataModel::Objects::CCaptureCustomProperty* slot = new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    Zorvik::DataModel::Objects::CCaptureParam* sampleRate = new Zorvik::DataModel::Objects::CCaptureParam;
    Zorvik::DataModel::Objects::CCaptureParam* alive = new Zorvik::DataModel::Objects::CCaptureParam;
    Zorvik::DataModel::Objects::CCaptureString* name = new Zorvik::DataModel::Objects::CCaptureString;
    Zorvik::DataModel::Objects::CCaptureString* custom = new Zorvik::DataModel::Objects::CCaptureString;
    Zorvik::DataModel::Objects::CCaptureParam* error = nullptr;
    Zorvik::DataModel::Objects::CCaptureParam* loaded = nullptr;
    Zorvik::DataModel::Objects::CCaptureParam* bypass = nullptr;
    Zorvik::DataModel::Objects::CCaptureParam* track = nullptr;
    // Read by Make when it builds the factory, so a test that wants generic editors sets it before
    // that call.
    Zorvik::Audio::PluginHost::IGenericEditorFactory* genericEditors = nullptr;
    // Does not own the plug-in, and is null until the first Load.
    CFakeAudioPlugin* plugin = nullptr;
    std::unique_ptr<CTestSlotValue> value;
    // Declared last, so it is destroyed first, ahead of the value and the model.
    std::unique_ptr<Zorvik::Audio::PluginHost::CLoadAudioPluginAction> action;
};

} // namespace PluginHostTests

/*
 * Gives a GUI action all it needs to run without a desktop and records what it does. The
 * constructor fills the model and connects the change and capture events to one event log, so the
 * order of writes can be compared as a text such as "( index ) path". Make builds an action and
 * links it to the model, Run executes it, and a test then looks at values, events, messages or the
 * driver. Make has to succeed in creating an action before Run, which uses it unchecked.
 */
#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/SkinEngine/CLinkAppModel.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/ICustomAction.h"
#include "Zorvik/SkinEngine/ICustomActionFactory.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"

#include "EventLog.h"
#include "GUI/FakeAction.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// A skin model on the headless driver with strings "path" and "name", parameters "result" and
// "index" (from -1000 to 1000) and an action "run"; GUI actions are made from attribute lists,
// connected to it with the log set, and run. Files go below the driver's home folder.
class CGUIActionFixture : public ::testing::Test {
protected:
    using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

    // Both parameters log the same parentheses; the name between them tells which one was written.
    // The run action is a member and is passed with false, where the objects made with new pass
    // true.
    CGUIActionFixture()
    {
        model.AddString("path", path, nullptr, true);
        model.AddString("name", name, nullptr, true);
        // The range is widened so that the values used in the tests, such as -3 or 7, lie inside
        // it.
        for (auto* param : {result, index}) {
            param->GetWritableInfo().SetMin(-1000.0);
            param->GetWritableInfo().SetMax(1000.0);
        }
        model.AddCaptureParam("result", result, nullptr, true);
        model.AddCaptureParam("index", index, nullptr, true);
        model.AddAction("run", &run, nullptr, false);
        events.Listen(path->GetValueChangedEvent(), "path");
        events.Listen(name->GetValueChangedEvent(), "name");
        events.Listen(result->GetValueChangedEvent(), "result");
        events.Listen(index->GetValueChangedEvent(), "index");
        events.Listen(result->GetBeginCaptureEvent(), "(");
        events.Listen(result->GetEndCaptureEvent(), ")");
        events.Listen(index->GetBeginCaptureEvent(), "(");
        events.Listen(index->GetEndCaptureEvent(), ")");
    }
    // Runs before the members are destroyed, so the action disconnects while the model, its
    // objects and the timers still exist.
    ~CGUIActionFixture() override
    {
        if (action != nullptr)
            action->Disconnect();
    }

    // Makes the action with the factory and connects it; answers what Connect answered.
    bool Make(Zorvik::AppEngine::ICustomActionFactory& factory, Attributes attributes)
    {
        Zorvik::Containers::CNamedAttributes named;
        for (const auto& [attribute, value] : attributes)
            named.SetAttribute(attribute, value.c_str());
        factory.SetMessageLog(&log);
        // A test may call Make repeatedly: the new action is created first, then the previous one
        // is destroyed.
        action.reset(factory.CreateAction(named));
        if (action == nullptr)
            return false;
        Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
        // The log is lent for Connect alone and the previous one is put back. Failed lookups are
        // thus reported here, while a later Connect made directly by a test reports nothing.
        Zorvik::Core::IMessageLog* previous = action->SetMessageLog(&log);
        const bool connected = action->Connect(link);
        action->SetMessageLog(previous);
        return connected;
    }
    void Run() { action->Execute(); }

    std::string Home(const std::string& relative = "") const
    {
        // Without an argument this is the home folder with no slash at its end.
        return relative.empty() ? driver.GetHomeFolder() : driver.GetHomeFolder() + "/" + relative;
    }
    // Creates missing parents too and accepts a folder that exists already.
    std::string MakeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(Home(relative));
        return Home(relative);
    }

    // One line for each message, severity first, as in "0:nothing: Unknown identifier (object does
    // not exist)."; an empty text means nothing was logged. The loop ends at the first index that
    // gives null.
    std::string Messages() const
    {
        std::string text;
        for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
            text += std::to_string(message->severity) + ":" + message->text.GetString() + "\n";
        return text;
    }

    Platform::Headless::CHeadlessDriver driver;
    ZorvikTest::CRecordingTimers timers;
    Zorvik::CoreUtilities::CMemMessageLog log;
    // Takes the address of the timers, which must therefore stay declared above it.
    Zorvik::AppEngine::CSkinModel model{&timers, nullptr, nullptr, nullptr};
    Zorvik::DataModel::Objects::CCaptureString* path = new Zorvik::DataModel::Objects::CCaptureString;
    Zorvik::DataModel::Objects::CCaptureString* name = new Zorvik::DataModel::Objects::CCaptureString;
    Zorvik::DataModel::Objects::CCaptureParam* result = new Zorvik::DataModel::Objects::CCaptureParam;
    Zorvik::DataModel::Objects::CCaptureParam* index = new Zorvik::DataModel::Objects::CCaptureParam;
    CFakeAction run{"run"};
    CEventLog events;
    // The last member, so it is destroyed before the model and the objects it was connected to.
    std::unique_ptr<Zorvik::AppEngine::ICustomAction> action;
};

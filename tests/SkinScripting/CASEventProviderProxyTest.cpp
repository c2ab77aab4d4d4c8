/*
 * Checks how script callbacks attached to a model event are kept and run. The fixture exposes the
 * proxy as changed, a string order to which each callback appends one letter, and a native fire()
 * that notifies the event while a script is running. That nesting matters, because a notification
 * sent from C++ with no script running calls no callback. A table covers adding and removing
 * callbacks, and the other tests cover a list that changes during a notification and a proxy that
 * has been disconnected.
 */
#include "Zorvik/AppEngineAngelScript/CASEventProviderProxy.h"
#include "Zorvik/Core/CEventProvider.h"

#include "NotificationCounter.h"
#include "SkinScripting/ProxyScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik;
using namespace Zorvik::AppEngineAngelScript;
using namespace AngelScript;

namespace {

// The model event as the script "changed"; fire() notifies it from inside a script.
class CASEventProviderProxyTest : public ZorvikTests::CProxyScriptFixture {
public:
    void Fire() { event.Notify(); }

protected:
    void SetUp() override
    {
        CProxyScriptFixture::SetUp();
        Renew();
        // The address of the pointer is registered, not the proxy, so scripts follow whatever
        // proxy Renew stored last without a new registration.
        Expose("Zv::Event@ changed", &proxy);
        Expose("string order", &order);
        // Bound to this fixture object, so fire() in a script calls Fire() on it in the middle of
        // that script's run.
        engine.GetEngine()->RegisterGlobalFunction("void fire()", asMETHOD(CASEventProviderProxyTest, Fire),
                                                   asCALL_THISCALL_ASGLOBAL, this);
        ASSERT_TRUE(Build("void f() { order += \"f\"; }\n"
                          "void g() { order += \"g\"; }\n"
                          "void swap() { order += \"s\"; changed -= swap; changed += f; }\n"
                          "class Listener { void Hear() { order += \"l\"; } }\n"
                          "Listener listener;\n"
                          "Listener other;\n"))
            << AllMessages();
    }

    // A fresh proxy of the event, disconnecting the previous one.
    void Renew()
    {
        // A previous proxy left connected would go on listening to the same event, and its
        // callbacks would add letters to the next case.
        if (proxy != nullptr)
            proxy->Disconnect();
        proxy = AddProxy<CASEventProviderProxy>(static_cast<Core::IEventProvider*>(&event));
    }

    Core::CEventProvider event;
    CASEventProviderProxy* proxy = nullptr;
    std::string order;
};

// One script run against a fresh proxy: the letters it must leave in order, whether the proxy
// still listens afterwards, and the text shown on failure.
struct CCallbackCase {
    const char* code;
    const char* order;
    bool listening;
    const char* shows;
};

// In the second row the list grows to f, g, f; removing f takes the last entry, so fire() writes
// "fg". In the last row the first fire() writes "s" while swap replaces itself with f, and the
// second writes "f", giving "sf".
const CCallbackCase kCallbackCases[] = {
    {"changed += f; changed += f; fire();", "ff", true, "a function added twice runs twice"},
    {"changed += f; changed += g; changed += f; changed -= f; fire();", "fg", true,
     "one removal takes the most recently added entry"},
    {"changed += f; changed -= f; fire();", "", false, "removing the last callback stops listening"},
    {"changed += Zv::CallbackFunc(listener.Hear); changed -= Zv::CallbackFunc(listener.Hear); fire();", "", false,
     "a new delegate of the same object and method matches"},
    {"changed += Zv::CallbackFunc(listener.Hear); changed -= Zv::CallbackFunc(other.Hear); fire();", "l", true,
     "a delegate of another object does not"},
    {"Zv::CallbackFunc@ none = null; changed += none; changed -= none;", "", false,
     "a null callback connects nothing and removes nothing"},
    {"changed -= g; changed += g; changed -= f; fire();", "g", true, "removing a function not in the list changes nothing"},
    {"changed += swap; fire(); fire();", "sf", true,
     "a callback changing the list runs once; the callback it added runs from the next notification"},
};

TEST_F(CASEventProviderProxyTest, CallbacksRunInOrderNestedInTheRunningScript)
{
    for (const CCallbackCase& row : kCallbackCases)
    {
        // Callbacks only append, so letters from the previous row would otherwise remain.
        order.clear();
        ASSERT_TRUE(Run(row.code)) << row.shows << AllMessages();
        EXPECT_EQ(order, row.order) << row.shows;
        EXPECT_EQ(proxy->IsListening(), row.listening) << row.shows;
        // Each row assumes an empty callback list, and several leave callbacks behind.
        Renew();
    }
}

TEST_F(CASEventProviderProxyTest, CallbackAddedDuringANotificationWaitsForTheNextOneBehindOtherListeners)
{
    ASSERT_TRUE(Run("changed += swap;")) << AllMessages();
    CNotificationCounter later;
    // Connected after the proxy, so it is still waiting its turn when swap removes itself, the
    // only callback, and adds f. Its count of 2 after two notifications shows that the change made
    // it neither miss one nor hear one twice.
    event.Connect(&later);
    ASSERT_TRUE(Run("fire();")) << AllMessages();
    EXPECT_EQ(order, "s");
    ASSERT_TRUE(Run("fire();")) << AllMessages();
    EXPECT_EQ(order, "sf");
    EXPECT_EQ(later.count, 2);
    // The counter is a local and is destroyed before the event, which belongs to the fixture, so
    // it must be taken off the event's list first.
    event.RemoveListener(&later);
}

TEST_F(CASEventProviderProxyTest, NotificationOutsideAnyScriptRunsNoCallback)
{
    ASSERT_TRUE(Run("changed += f;")) << AllMessages();
    // The callback stays on the list but is not saved up for later: the fire() that follows adds a
    // single "f", not two.
    event.Notify();
    EXPECT_EQ(order, "");
    ASSERT_TRUE(Run("fire();")) << AllMessages();
    EXPECT_EQ(order, "f");
}

TEST_F(CASEventProviderProxyTest, DisconnectedEventRaisesFromScriptsAndIsSilentFromNativeCode)
{
    ASSERT_TRUE(Run("changed += f;")) << AllMessages();
    tree->DisconnectAll();
    EXPECT_FALSE(proxy->IsListening());
    for (const char* code : {"changed += g;", "changed -= f;"})
    {
        log.Clear();
        EXPECT_FALSE(Run(code)) << code;
        EXPECT_EQ(CountMessages("Exception: Dead object access"), 1) << code << AllMessages();
    }
    log.Clear();
    // The module hands out the function without adding a reference, so one is added for
    // AddCallback, as when a script passes a handle.
    asIScriptFunction* function = engine.GetModule()->GetFunctionByName("g");
    function->AddRef();
    // With no script running there is no run to raise the exception in, so the same call that
    // fails from a script leaves the log empty here.
    proxy->AddCallback(function);
    EXPECT_EQ(log.GetMessageCount(), 0);
    // The event itself still works; the empty order shows that neither f, added before the
    // disconnection, nor g, added after it, is called.
    ASSERT_TRUE(Run("fire();")) << AllMessages();
    EXPECT_EQ(order, "");
}

} // namespace

/*
 * Checks a factory that gives out, by name and interface GUID, proxies of objects held in a
 * dictionary, so that one thread can use objects that belong to another. Calls on a proxy go
 * through the target's invoker, and notifications can be queued for a second invoker, where they
 * wait until RunPending. Proxies go back through DeleteObject with the GUID they were created
 * with. Later tests serve lock-protected objects in the same way and check the answer of a call
 * that could not run.
 */
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/CValueSerializeProxy.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CMTCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/DataModel/Objects/CNamedObjectsMTProxyFactory.h"
#include "Zorvik/DataModel/Objects/CaptureProxyInterfaces.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/Serialization/CDataBuffer.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/System/CMutexThreadInvoker.h"

#include "DataModel/CaptureProxyFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using Zorvik::Runtime::TInterfaceGUID;
using ZorvikTest::CThreadRecorder;

namespace {

// A value writer that answers as told and remembers the thread it was called on.
class CFakeSerializable : public Zorvik::Serialization::IValueSerializable {
public:
    bool SerializeValueTo(Zorvik::Serialization::IWriteDataHolder&) override { return Answer(); }
    bool DeSerializeValueFrom(const Zorvik::Serialization::IReadDataHolder&) override { return Answer(); }

    bool answer = true;
    std::uint32_t thread = 0;

private:
    // Shared by both directions, so the thread id is that of the latest call, whichever direction
    // it went.
    bool Answer()
    {
        thread = Zorvik::System::CThread::GetCallerThreadId();
        return answer;
    }
};

// Runs commands where it is called while open, refuses them while closed.
class CSwitchInvoker : public ZorvikTest::CQueueInvoker {
public:
    bool InvokeSync(Zorvik::Core::ICommand* command, bool deleteCommand) override
    {
        // While closed, the condition stops before the base call, so the command does not run and
        // the caller gets false.
        return open && CQueueInvoker::InvokeSync(command, deleteCommand);
    }
    bool open = true;
};

template <class I>
void Offer(Zorvik::Runtime::CDynamicObject& object, I* implementation)
{
    object.AddInterface(new Zorvik::Core::TOwnership<I>(implementation, 0), TInterfaceGUID<I>::Value);
}

class ProxyFactory : public ZorvikTest::CTwoThreadsFixture {
protected:
    ProxyFactory()
    {
        gain.GetWritableInfo().SetName("gain");
        auto* readOnly = new Zorvik::Runtime::CDynamicObject;
        // Only the read-only interface is offered, so a request for the writable one has nothing
        // to build on and must fail.
        Offer<IConstCaptureParam>(*readOnly, &gain);
        dictionary.AddObject("gain", readOnly, true);

        level.GetWritableInfo().SetName("level");
        level.GetWritableInfo().SetMax(10);
        auto* writable = new Zorvik::Runtime::CDynamicObject;
        // One entry per interface, although several lead to the same parameter: the factory can
        // serve only what the object offers. Value serialization goes to the fake instead of the
        // parameter, so a test can choose the answer and see the calling thread.
        Offer<ICaptureParam>(*writable, &level);
        Offer<IConstCaptureParam>(*writable, &level);
        Offer<IConstObjectInfo>(*writable, &level.GetWritableInfo());
        Offer<Zorvik::Core::IValueChangedEventProvider>(*writable, &level);
        Offer<Zorvik::Serialization::IValueSerialize>(*writable, &serializable);
        Offer<Zorvik::Serialization::IValueDeSerialize>(*writable, &serializable);
        Offer<Zorvik::Serialization::IValueSerializable>(*writable, &serializable);
        dictionary.AddObject("level", writable, true);
    }

    // Adds an object offering both capture interfaces of one kind.
    template <class IInfo>
    void AddKind(const char* name, TICaptureOf<IInfo>& target)
    {
        auto* object = new Zorvik::Runtime::CDynamicObject;
        Offer<TICaptureOf<IInfo>>(*object, &target);
        Offer<TIConstCaptureOf<IInfo>>(*object, &target);
        dictionary.AddObject(name, object, true);
    }

    // Each GUID of a kind gives a proxy of the interface it names, over the target.
    template <class IInfo>
    void ExpectKindServed(const char* name)
    {
        // The objects offer just the two capture interfaces. The two proxy GUIDs are served from
        // them as well, without entries of their own.
        ExpectServedAs<TICaptureOf<IInfo>>(name);
        ExpectServedAs<TICaptureProxyOf<IInfo>>(name);
        ExpectServedAs<TIConstCaptureOf<IInfo>>(name);
        ExpectServedAs<TIConstCaptureProxyOf<IInfo>>(name);
    }

    template <class I>
    void ExpectServedAs(const char* name)
    {
        const char* guid = TInterfaceGUID<I>::Value;
        // The cast relies on CreateObject returning a pointer to exactly the interface that the
        // GUID names.
        auto* proxy = static_cast<I*>(factory.CreateObject(name, guid, &userThread));
        // A failed ASSERT leaves only this helper and not the calling test, so the remaining GUIDs
        // and kinds are still tried.
        ASSERT_NE(proxy, nullptr) << guid;
        EXPECT_STREQ(proxy->GetInfo().GetName(), name) << guid;
        EXPECT_TRUE(factory.DeleteObject(proxy, guid));
    }

    CCaptureParam gain;
    CCaptureParam level;
    CFakeSerializable serializable;
    Zorvik::Runtime::CDynamicObjectsDictionary dictionary;
    // Declared last because it holds the address of the dictionary, whose objects point to the
    // members above. Members are destroyed in reverse order, so the factory goes first, then the
    // dictionary, then the parameters.
    CNamedObjectsMTProxyFactory factory {&dictionary, &targetThread};
};

} // namespace

TEST_F(ProxyFactory, AnswersOnlyListedNamesAndInterfacesItCanServe)
{
    // Each refused row spoils one part of a request, the name or the GUID. A refusal is a null
    // pointer, so only served rows have something to delete.
    const struct {
        const char* name;
        const char* guid;
        bool served;
        const char* shows;
    } rows[] = {
        {"gain", TInterfaceGUID<IConstCaptureParam>::Value, true, "the read-only interface offered"},
        {"gain", TInterfaceGUID<ICaptureParam>::Value, false, "the writable interface is not offered"},
        {"gain", TInterfaceGUID<Zorvik::Core::IEventProvider>::Value, false, "an interface without a proxy"},
        {"gain", "{99671D9A-E4F3-4FD8-BCCD-6F28E23A6B3F}", false, "GUIDs are compared as exact text"},
        {"gain", nullptr, false, "no GUID"},
        {"mute", TInterfaceGUID<IConstCaptureParam>::Value, false, "a name the dictionary does not hold"},
        {nullptr, TInterfaceGUID<IConstCaptureParam>::Value, false, "no name"},
    };
    for (const auto& row : rows) {
        void* proxy = factory.CreateObject(row.name, row.guid, &userThread);
        EXPECT_EQ(proxy != nullptr, row.served) << row.shows;
        if (proxy != nullptr) {
            EXPECT_TRUE(factory.DeleteObject(proxy, row.guid));
        }
    }
}

TEST_F(ProxyFactory, ServesEveryCaptureKindByItsFourGUIDs)
{
    CCaptureString text;
    // Each description gets the same name as its dictionary entry, because ExpectServedAs compares
    // the name read through the proxy with the name it asked for.
    text.GetWritableInfo().SetName("text");
    CCaptureCurve curve;
    curve.GetWritableInfo().SetName("curve");
    CCaptureSurface surface;
    surface.GetWritableInfo().SetName("surface");
    CMTCaptureCustomProperty property;
    property.GetWritableInfo().SetName("property");
    AddKind<IConstStringInfo>("text", text);
    AddKind<IConstCurveInfo>("curve", curve);
    AddKind<IConstSurfaceInfo>("surface", surface);
    AddKind<IConstCustomPropertyInfo>("property", property);
    ExpectKindServed<IConstParamInfo>("level");
    ExpectKindServed<IConstStringInfo>("text");
    ExpectKindServed<IConstCurveInfo>("curve");
    ExpectKindServed<IConstSurfaceInfo>("surface");
    ExpectKindServed<IConstCustomPropertyInfo>("property");
    // The dictionary belongs to the fixture and outlives this test's locals, so the objects
    // pointing to them are removed before the locals go.
    dictionary.RemoveAllObjects();
}

TEST_F(ProxyFactory, AProxyInterfaceWorksAsTheCaptureObject)
{
    const char* guid = TInterfaceGUID<ICaptureParamProxy>::Value;
    auto* proxy = static_cast<ICaptureParamProxy*>(factory.CreateObject("level", guid, &userThread));
    ASSERT_NE(proxy, nullptr);
    // Used through the base interface to show that the proxy can be passed wherever an
    // ICaptureParam is wanted.
    ICaptureParam& capture = *proxy;
    // The write has reached the target by the time SetValue returns, so the value can be read from
    // the target on the next line.
    capture.SetValue(3);
    EXPECT_EQ(level.GetValue(), 3);
    OnTarget([&] { level.SetValue(8); });
    CThreadRecorder changes;
    capture.GetValueChangedEvent()->AddListener(&changes);
    // The target went from 3 to 8 before the listener was added. This call fetches the new value
    // and notifies within the call, so the count is 1 before the user thread's queue has run.
    proxy->UpdateValue();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(capture.GetValue(), 8);
    // Works off what the change on the target thread left in the queue while the proxy still
    // exists.
    userThread.RunPending();
    EXPECT_TRUE(factory.DeleteObject(proxy, guid));
}

TEST_F(ProxyFactory, DeletesOnlyThroughAListedGUID)
{
    const char* guid = TInterfaceGUID<IConstCaptureParam>::Value;
    EXPECT_TRUE(factory.DeleteObject(nullptr, guid)) << "nothing to destroy, the GUID is listed";
    EXPECT_FALSE(factory.DeleteObject(nullptr, nullptr));
    void* proxy = factory.CreateObject("gain", guid);
    ASSERT_NE(proxy, nullptr);
    // A GUID that the factory does not list is refused and destroys nothing, so the proxy can
    // still be read and must be deleted with its own GUID afterwards.
    EXPECT_FALSE(factory.DeleteObject(proxy, TInterfaceGUID<Zorvik::Core::IEventProvider>::Value));
    EXPECT_EQ(static_cast<IConstCaptureParam*>(proxy)->GetValue(), 0) << "still alive";
    EXPECT_TRUE(factory.DeleteObject(proxy, guid));
}

TEST_F(ProxyFactory, DescriptionProxiesFollowRenames)
{
    const char* guid = IConstObjectInfo::InterfaceGUID;
    const struct {
        bool withNotificationInvoker;
        const char* shows;
    } rows[] = {
        {true, "announced on the user thread once its queue runs"},
        {false, "announced at once on the renaming thread"},
    };
    for (const auto& row : rows) {
        Zorvik::System::IThreadInvoker* notification = row.withNotificationInvoker ? &userThread : nullptr;
        auto* info = static_cast<IConstObjectInfo*>(factory.CreateObject("level", guid, notification));
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->GetName(), "level");
        CThreadRecorder changes;
        info->GetChangedEvent()->AddListener(&changes);
        // Filled in on the target thread and compared after OnTarget has returned. Without a
        // notification invoker, this is the thread the listener must have run on.
        std::uint32_t renamingThread = 0;
        OnTarget([&] {
            renamingThread = Zorvik::System::CThread::GetCallerThreadId();
            level.GetWritableInfo().SetName("volume");
        });
        // Run for both rows: it delivers the queued notification of the first and must not add a
        // second one to the direct notification of the other, so the count is 1 either way.
        userThread.RunPending();
        EXPECT_EQ(changes.count, 1) << row.shows;
        EXPECT_EQ(changes.thread, row.withNotificationInvoker ? userThreadId : renamingThread) << row.shows;
        EXPECT_STREQ(info->GetName(), "volume") << row.shows;
        EXPECT_TRUE(factory.DeleteObject(info, guid));
        // Restores the name that the next row expects at its start. The rename also tests the
        // deleted proxy: had it still been listening, the first row would find a command in the
        // user thread's queue.
        OnTarget([&] { level.GetWritableInfo().SetName("level"); });
        EXPECT_EQ(userThread.RunPending(), 0) << "a deleted proxy hears nothing more";
    }
}

TEST_F(ProxyFactory, ValueChangedEventProxiesNotifyOnTheUserThread)
{
    const char* guid = Zorvik::Core::IValueChangedEventProvider::InterfaceGUID;
    using Zorvik::Core::IValueChangedEventProvider;
    auto* events = static_cast<IValueChangedEventProvider*>(factory.CreateObject("level", guid, &userThread));
    ASSERT_NE(events, nullptr);
    CThreadRecorder changes;
    events->GetValueChangedEvent()->AddListener(&changes);
    OnTarget([&] { level.SetValue(5); });
    // The change is complete on the target thread, but its notification is only queued, so the
    // listener has not run yet.
    EXPECT_EQ(changes.count, 0);
    userThread.RunPending();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(changes.thread, userThreadId);
    EXPECT_TRUE(factory.DeleteObject(events, guid));
}

TEST_F(ProxyFactory, SerializationProxiesAnswerWhatTheSourceAnsweredOnItsThread)
{
    // The fake ignores the holder, so one empty buffer serves both directions and both rounds.
    Zorvik::Serialization::CDataBuffer holder;
    // Both answers are needed, since a proxy that returned a fixed result would pass one of the
    // rounds.
    for (bool answer : {true, false}) {
        serializable.answer = answer;
        serializable.thread = 0;
        const char* guid = Zorvik::Serialization::IValueSerialize::InterfaceGUID;
        auto* writer = static_cast<Zorvik::Serialization::IValueSerialize*>(factory.CreateObject("level", guid));
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(writer->SerializeValueTo(holder), answer);
        EXPECT_NE(serializable.thread, userThreadId) << "ran on the target's thread";
        EXPECT_TRUE(factory.DeleteObject(writer, guid));

        // This interface covers both directions, so a single proxy must pass on reading as well as
        // writing.
        guid = Zorvik::Serialization::IValueSerializable::InterfaceGUID;
        auto* both = static_cast<Zorvik::Serialization::IValueSerializable*>(factory.CreateObject("level", guid));
        ASSERT_NE(both, nullptr);
        EXPECT_EQ(both->DeSerializeValueFrom(holder), answer);
        EXPECT_EQ(both->SerializeValueTo(holder), answer);
        EXPECT_TRUE(factory.DeleteObject(both, guid));
    }
}

TEST_F(ProxyFactory, ADynamicObjectCanOfferAFactoryItOwns)
{
    Zorvik::Runtime::CDynamicObject published;
    auto* owned = new CNamedObjectsMTProxyFactory(&dictionary, &targetThread);
    // With true the object takes over the factory made with new. The refused call after it passes
    // false, because that factory is a fixture member.
    EXPECT_TRUE(AddNamedObjectsFactoryInterface(published, owned, true));
    EXPECT_FALSE(AddNamedObjectsFactoryInterface(published, &factory, false)) << "one factory per object";
    auto* offered = static_cast<Zorvik::Runtime::INamedObjectsFactory*>(
        published.GetInterface(Zorvik::Runtime::INamedObjectsFactory::InterfaceGUID));
    EXPECT_EQ(offered, owned) << "destroyed with the object: a leak would show";
    void* proxy = offered->CreateObject("gain", TInterfaceGUID<IConstCaptureParam>::Value);
    EXPECT_NE(proxy, nullptr);
    EXPECT_TRUE(offered->DeleteObject(proxy, TInterfaceGUID<IConstCaptureParam>::Value));
}

// Thread-safe objects published as the model does it, served under the lock their writers take.
TEST(CNamedObjectsMTProxyFactory, ServesObjectsPublishedByTheModelBuilder)
{
    // The order of declaration matters: the parameter and the property hold the invoker's lock,
    // the dictionary's objects point to them, and the factory points to the dictionary and the
    // invoker. Destruction runs the other way, so nothing is left pointing to something already
    // gone.
    Zorvik::System::CMutexThreadInvoker invoker;
    CMTCaptureParam param(invoker.GetLock());
    param.GetWritableInfo().SetName("depth");
    param.GetWritableInfo().SetMax(10);
    CMTCaptureCustomProperty property(invoker.GetLock());
    Zorvik::Runtime::CDynamicObjectsDictionary dictionary;
    // The builder itself offers the interfaces that the fixture adds one by one with Offer; the
    // loop below asks for nine GUIDs on this one object.
    dictionary.AddObject("depth", CModelObjectBuilder().BuildObject(&param, 0, 0), true);
    dictionary.AddObject("state", CModelObjectBuilder().BuildObject(&property, 0, 0), true);
    CNamedObjectsMTProxyFactory factory(&dictionary, &invoker);

    using namespace Zorvik::Serialization;
    const char* served[] = {TInterfaceGUID<ICaptureParam>::Value, TInterfaceGUID<ICaptureParamProxy>::Value,
                            TInterfaceGUID<IConstCaptureParam>::Value, TInterfaceGUID<IConstCaptureParamProxy>::Value,
                            IConstObjectInfo::InterfaceGUID, Zorvik::Core::IValueChangedEventProvider::InterfaceGUID,
                            IValueSerialize::InterfaceGUID, IValueDeSerialize::InterfaceGUID,
                            IValueSerializable::InterfaceGUID};
    for (const char* guid : served) {
        void* proxy = factory.CreateObject("depth", guid);
        // This check alone shows that a proxy was made, because DeleteObject also answers true for
        // a null pointer with a listed GUID.
        EXPECT_NE(proxy, nullptr) << guid;
        EXPECT_TRUE(factory.DeleteObject(proxy, guid)) << guid;
    }
    void* propertyProxy = factory.CreateObject("state", TInterfaceGUID<ICaptureCustomProperty>::Value);
    EXPECT_NE(propertyProxy, nullptr);
    EXPECT_TRUE(factory.DeleteObject(propertyProxy, TInterfaceGUID<ICaptureCustomProperty>::Value));

    CDataBuffer stored;
    // Above the maximum of 10, so the object stores 10. The write further down must then give 10
    // and not the 12 that was read.
    stored.WriteDouble(12.0);
    auto* reader = static_cast<IValueDeSerialize*>(factory.CreateObject("depth", IValueDeSerialize::InterfaceGUID));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->DeSerializeValueFrom(stored));
    EXPECT_EQ(param.GetValue(), 10) << "read into the object, clamped";
    EXPECT_TRUE(factory.DeleteObject(reader, IValueDeSerialize::InterfaceGUID));

    CDataBuffer written;
    auto* writer = static_cast<IValueSerialize*>(factory.CreateObject("depth", IValueSerialize::InterfaceGUID));
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->SerializeValueTo(written));
    // Starts at a number the parameter does not hold, so 10 can only come from the buffer.
    double value = 0;
    EXPECT_TRUE(written.ReadDouble(&value));
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(factory.DeleteObject(writer, IValueSerialize::InterfaceGUID));
}

TEST(CValueSerializeProxy, ACallThatCouldNotRunAnswersFalse)
{
    CFakeSerializable source;
    CSwitchInvoker invoker;
    CValueSerializeProxy proxy(&source, &invoker);
    Zorvik::Serialization::CDataBuffer holder;
    EXPECT_TRUE(proxy.SerializeValueTo(holder));
    // The source would still answer true, so the false below can only mean that the invoker
    // refused the command. The proxy must not report the true left by the first call.
    invoker.open = false;
    EXPECT_FALSE(proxy.SerializeValueTo(holder)) << "not the answer of the call before";
}

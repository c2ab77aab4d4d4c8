/*
 * Exercises a property that stores its own copy of each value it takes, with and without an
 * initialiser that prepares the copy. The doubles write to a log that lives in the factory, so a
 * test can read what an initialiser was given without holding the initialiser itself. Object
 * addresses tell whether a new copy was stored, and two listeners tell a real change of value from
 * a mere set.
 */
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInitFactory.h"

#include "DataModel/Objects/NumberPropertyValue.h"
#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zorvik::DataModel::Objects;
using ZorvikTest::CNumberValue;

// The pointers serve for comparing addresses only. A logged value may already have been replaced
// in the property, so it must not be dereferenced.
struct CInitLog {
    int created = 0;
    std::vector<const IConstCustomPropertyInfo*> connected;
    std::vector<IDynamicPropertyValue*> executed;
};

struct CLoggingInit : ICustomPropertyInit {
    explicit CLoggingInit(CInitLog& log) : log(log) {}
    void Connect(const IConstCustomPropertyInfo* info) override { log.connected.push_back(info); }
    bool Execute(IDynamicPropertyValue* value) override
    {
        log.executed.push_back(value);
        return true;
    }
    // Refers to the factory's log, so the factory has to outlive the initialisers it creates. The
    // tests declare it ahead of the property for that reason.
    CInitLog& log;
};

// Answers no initialiser for the first refusals requests, then a logging one each time.
struct CLoggingInitFactory : ICustomPropertyInitFactory {
    ICustomPropertyInit* Create() override
    {
        ++requests;
        // The request is counted before the comparison, so with refusals at 1 the first request
        // gets null and the second gets an initialiser.
        if (requests <= refusals)
            return nullptr;
        ++log.created;
        return new CLoggingInit(log);
    }
    CInitLog log;
    int refusals = 0;
    int requests = 0;
};

// Listens to both events of a property for its own lifetime. It must be declared after the
// property, so that it is destroyed first and can still unregister.
struct CPropertyListeners {
    explicit CPropertyListeners(CCaptureCustomProperty& property) : property(property)
    {
        property.GetValueChangedEvent()->AddListener(&changed);
        property.GetValueSetEvent()->AddListener(&set);
    }
    ~CPropertyListeners()
    {
        property.GetValueChangedEvent()->RemoveListener(&changed);
        property.GetValueSetEvent()->RemoveListener(&set);
    }
    CCaptureCustomProperty& property;
    CNotificationCounter changed;
    CNotificationCounter set;
};

TEST(CCaptureCustomProperty, WithoutInitialiserAnEqualValueIsNotCopied)
{
    CCaptureCustomProperty property;
    const CNumberValue three(3);
    property.SetValue(three);
    const IDynamicPropertyValue* held = &property.GetValue();
    EXPECT_NE(held, &three) << "the object keeps a copy of its own";

    // Registered after the first set, so the counts below cover only the later sets of 3 and 4.
    CPropertyListeners listeners(property);
    property.SetValue(CNumberValue(3));
    EXPECT_EQ(&property.GetValue(), held) << "no copy of an equal value";
    EXPECT_EQ(listeners.changed.count, 0);
    EXPECT_EQ(listeners.set.count, 1) << "the value-set event follows every set";
    property.SetValue(CNumberValue(4));
    EXPECT_EQ(listeners.changed.count, 1);
    EXPECT_EQ(listeners.set.count, 2);
}

TEST(CCaptureCustomProperty, OneInitialiserPreparesEveryStoredCopy)
{
    CLoggingInitFactory factory;
    CCaptureCustomProperty property(&factory);
    EXPECT_EQ(factory.requests, 0) << "the initialiser is asked for on first need";
    CPropertyListeners listeners(property);

    const CNumberValue five(5);
    property.SetValue(five);
    property.SetValue(five);
    // Two sets lead to one creation, so the initialiser is kept after its first use and connected
    // only once.
    EXPECT_EQ(factory.log.created, 1);
    ASSERT_EQ(factory.log.connected.size(), 1u);
    EXPECT_EQ(factory.log.connected[0], &property.GetInfo());
    ASSERT_EQ(factory.log.executed.size(), 2u);
    EXPECT_NE(factory.log.executed[0], &five) << "the initialiser works on a copy";
    // The object passed to the second Execute is the very one now held, so the copy is prepared
    // and then stored without being cloned again.
    EXPECT_EQ(factory.log.executed[1], &property.GetValue()) << "an equal value is still copied and stored";
    EXPECT_EQ(listeners.changed.count, 1) << "the equal copy raises no change";
    EXPECT_EQ(listeners.set.count, 2);
}

TEST(CCaptureCustomProperty, AFactoryWithoutInitialiserIsAskedAgain)
{
    CLoggingInitFactory factory;
    factory.refusals = 1;
    CCaptureCustomProperty property(&factory);
    CPropertyListeners listeners(property);

    property.SetValue(CNumberValue(1));
    // The refusal does not block the set: the value is stored unprepared and the change is still
    // announced.
    EXPECT_EQ(factory.log.executed.size(), 0u);
    EXPECT_EQ(listeners.changed.count, 1);
    const IDynamicPropertyValue* held = &property.GetValue();
    property.SetValue(CNumberValue(1));
    EXPECT_EQ(factory.requests, 2);
    EXPECT_EQ(factory.log.created, 1);
    EXPECT_EQ(factory.log.executed.size(), 1u);
    // The value is equal, but this time there is an initialiser, so a fresh copy replaces the held
    // one. Comparing addresses needs the new copy to be made while the old one still exists, since
    // freed memory may be handed out again.
    EXPECT_NE(&property.GetValue(), held);
    EXPECT_EQ(listeners.changed.count, 1);
}

} // namespace

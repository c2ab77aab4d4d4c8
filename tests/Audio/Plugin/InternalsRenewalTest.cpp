// The instance's timers renew the input custom property values that went bad while published
// (a hosted plug-in failing on another thread): the renewed value is published in place, once, and
// a value that holds is left alone.
#include "Audio/Plugin/InternalsFixture.h"
#include "NotificationCounter.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace InternalsRenewalTests {

using namespace ZorvikTest;

using Zorvik::DataModel::Objects::IDynamicPropertyValue;
using Zorvik::DataModel::Objects::IRenewablePropertyValue;

// A value whose clones share whether it went bad; a renewed one holds.
class CRenewableTestValue : public virtual IDynamicPropertyValue, public virtual IRenewablePropertyValue {
public:
    static constexpr char ClassGUID[] = "{9C4E2B61-7D3A-4F85-B0E2-5A1C8D6F3E97}";

    explicit CRenewableTestValue(bool renewed = false) : renewed(renewed) {}

    const void* GetInterface(const char* guid) const override
    {
        return const_cast<CRenewableTestValue*>(this)->GetInterface(guid);
    }
    // Answering for IRenewablePropertyValue is what lets code that holds a plain property value
    // find out that it can be renewed. The cast picks the right base before the type is lost in
    // the void pointer.
    void* GetInterface(const char* guid) override
    {
        using Zorvik::CoreUtilities::StrEqual;
        if (StrEqual(guid, ClassGUID))
            return this;
        if (StrEqual(guid, IRenewablePropertyValue::InterfaceGUID))
            return static_cast<IRenewablePropertyValue*>(this);
        return nullptr;
    }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }
    // The constructor gives the copy a flag of its own, which is then replaced by the shared one.
    // Without that line, a flag set on the description's value would not reach the published
    // clone.
    IDynamicPropertyValue* Clone() const override
    {
        auto* copy = new CRenewableTestValue(renewed);
        copy->bad = bad;
        return copy;
    }
    bool IsSameType(const IDynamicPropertyValue&) const override { return false; }
    // Gives a new object, or null while the value holds. The new one has its own flag, which
    // starts false, so asking it in turn yields null.
    IDynamicPropertyValue* MakeRenewedValue() const override { return *bad ? new CRenewableTestValue(true) : nullptr; }
    bool MayGoBad() const override { return !renewed; }

    // Shared by pointer so that all clones go bad together, and atomic so that it can be set on
    // one thread while another reads it.
    std::shared_ptr<std::atomic<bool>> bad = std::make_shared<std::atomic<bool>>(false);
    bool renewed;
};

// The default value is a public member, so the test can turn its flag and thereby that of its
// clones.
class CRenewablePropertyInfo : public Zorvik::DataModel::CObjectInfo,
                               public virtual Zorvik::DataModel::Objects::IConstCustomPropertyInfo {
public:
    CRenewablePropertyInfo() : CObjectInfo("Slot", nullptr, nullptr) {}
    const IDynamicPropertyValue& GetDefaultValue() const override { return value; }
    CRenewableTestValue value;
};

TEST(InternalsRenewal, AValueThatWentBadIsReplacedOnceByWhatItMakes)
{
    Zorvik::Tests::TempFolder folder;
    // Declared before the fixture and so destroyed after it, because the filter is given a
    // reference to it.
    CRenewablePropertyInfo info;
    CInternalsFixture f(folder, {}, true, false, nullptr,
                        [&](CInternalsTestFilter& filter) { filter.SetCustomPropertyInfo(info); });
    auto& factory = f.internals->GetInputCustomPropertyFactories().GetFactory(0);
    CNotificationCounter changed;
    factory.GetValueChangedEvent()->AddListener(&changed);
    // Reads a fresh copy each time, so it reports what is published now. A null value counts as
    // not renewed.
    const auto current = [&] {
        const std::unique_ptr<IDynamicPropertyValue> copy(factory.CreateValue());
        return copy != nullptr ? dynamic_cast<CRenewableTestValue*>(copy.get())->renewed : false;
    };

    f.timers.TickAll();
    EXPECT_EQ(changed.count, 0) << "a value that holds stays";
    *info.value.bad = true;
    // The flag alone announces nothing; the timers have to find it. This tick brings the count
    // from 0 to 1, and the next one leaves it at 1, since the renewed value does not share the old
    // flag.
    f.timers.TickAll();
    EXPECT_EQ(changed.count, 1);
    EXPECT_TRUE(current());
    f.timers.TickAll();
    EXPECT_EQ(changed.count, 1) << "renewed once";
    // The counter is destroyed before the fixture, so it must leave the event first.
    factory.GetValueChangedEvent()->RemoveListener(&changed);
}

} // namespace InternalsRenewalTests

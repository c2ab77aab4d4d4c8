/*
 * Checks when description records announce a change and who owns the metadata attached to them. A
 * table runs one operation per row on a fresh set of records and compares the number of
 * notifications. The number setters stay silent for an equal value or NaN, text setters notify
 * even for the same text, and a copy of many fields counts as one change. Curve and surface
 * records also pass on the changes of their axes. The remaining tests cover clones, borrowed
 * metadata and the comparison of records.
 */
#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/Objects/CLinearPositionMapper.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"
#include "Zorvik/Math/CConstantFunction.h"

#include "DataModel/FakeMetadata.h"
#include "DataModel/ModelTestSupport.h"

#include "TestNumbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;

namespace {

using ZorvikTest::kNaN;

// One record of each kind, as every row starts from.
struct Records {
    // The arguments start with type 2, minimum 0, maximum 10 and default 5. The "same" rows repeat
    // exactly these values, so a change here has to be made there too.
    CParamInfo param{2, 0, 10, 5, "gain", "dB", "comment"};
    // Differs from the first record in every field, so copying it changes many fields at once and
    // would notify several times if each one reported for itself.
    CParamInfo otherParam{1, -1, 1, 0, "other", nullptr, "other comment"};
    CStringInfo text{"text", "comment", "default"};
    CCurveInfo curve{"curve", "comment"};
    CCurveInfo otherCurve{"other curve", ""};
    CSurfaceInfo surface{"surface", "comment"};
    CSurfaceInfo otherSurface{"other surface", ""};
    CFakeMetadata metadata{7};
};

struct Row {
    const char* shows;
    // Picks the record whose event is counted. It takes the set as an argument because the table
    // is built before any set exists.
    std::function<IObjectInfo&(Records&)> record;
    // May act on a part of the watched record, such as one axis of a curve; the notification must
    // then reach the curve itself.
    std::function<void(Records&)> operation;
    int notifications;
};

IObjectInfo& Param(Records& r) { return r.param; }
IObjectInfo& Text(Records& r) { return r.text; }
IObjectInfo& Curve(Records& r) { return r.curve; }
IObjectInfo& Surface(Records& r) { return r.surface; }

} // namespace

TEST(InfoRecords, NotifyAsTheirOperationsSay)
{
    // Two rows show the rule: SetMin(0) finds the stored 0 and stays silent, while SetUnit("dB")
    // notifies although the unit is already "dB". The casts in the CopyFrom rows choose the
    // overload, so the same parameter is once copied as a plain object and once with its range.
    const Row rows[] = {
        {"SetName always", Param, [](Records& r) { r.param.SetName("gain"); }, 1},
        {"SetComment always", Param, [](Records& r) { r.param.SetComment("comment"); }, 1},
        {"SetMetadata", Param, [](Records& r) { r.param.SetMetadata(&r.metadata); }, 1},
        {"SetMetadata null", Param, [](Records& r) { r.param.SetMetadata(nullptr); }, 1},
        {"AttachMetadata", Param, [](Records& r) { r.param.AttachMetadata(&r.metadata, 0); }, 1},
        {"object CopyFrom once", Param, [](Records& r) { r.param.CopyFrom(static_cast<const IConstObjectInfo&>(r.text)); }, 1},
        {"SetTexts once", Param, [](Records& r) { r.param.SetTexts(r.text); }, 1},
        {"SetType same", Param, [](Records& r) { r.param.SetType(2); }, 0},
        {"SetType other", Param, [](Records& r) { r.param.SetType(1); }, 1},
        {"SetMin same", Param, [](Records& r) { r.param.SetMin(0); }, 0},
        {"SetMin other", Param, [](Records& r) { r.param.SetMin(1); }, 1},
        {"SetMin NaN", Param, [](Records& r) { r.param.SetMin(kNaN); }, 0},
        {"SetMax same", Param, [](Records& r) { r.param.SetMax(10); }, 0},
        {"SetMax other", Param, [](Records& r) { r.param.SetMax(11); }, 1},
        {"SetMax NaN", Param, [](Records& r) { r.param.SetMax(kNaN); }, 0},
        {"SetDefaultValue same", Param, [](Records& r) { r.param.SetDefaultValue(5); }, 0},
        {"SetDefaultValue other", Param, [](Records& r) { r.param.SetDefaultValue(6); }, 1},
        {"SetDefaultValue NaN", Param, [](Records& r) { r.param.SetDefaultValue(kNaN); }, 0},
        {"SetUnit same text", Param, [](Records& r) { r.param.SetUnit("dB"); }, 1},
        {"SetUnit null", Param, [](Records& r) { r.param.SetUnit(nullptr); }, 1},
        {"SetValueToText", Param, [](Records& r) { r.param.SetValueToText(new CParamValueToText("%.1f", false, "{value}"), 1); }, 1},
        {"SetPositionMapper", Param, [](Records& r) { r.param.SetPositionMapper(new CLinearPositionMapper(2, 0, 1), 1); }, 1},
        {"param CopyFrom once", Param, [](Records& r) { r.param.CopyFrom(static_cast<const IConstParamInfo&>(r.otherParam)); }, 1},
        {"CopyParamFrom once", Param, [](Records& r) { r.param.CopyParamFrom(r.otherParam); }, 1},
        {"text SetDefaultValue always", Text, [](Records& r) { r.text.SetDefaultValue("default"); }, 1},
        {"text CopyFrom once", Text, [](Records& r) { r.text.CopyFrom(static_cast<const IConstStringInfo&>(r.text)); }, 1},
        {"curve SetXInfo through the axis", Curve, [](Records& r) { r.curve.SetXInfo(r.otherParam); }, 1},
        {"curve SetYInfo through the axis", Curve, [](Records& r) { r.curve.SetYInfo(r.otherParam); }, 1},
        {"curve axis setter", Curve, [](Records& r) { dynamic_cast<CParamInfo&>(r.curve.GetYInfo()).SetMax(3); }, 1},
        {"curve SetDefaultValue", Curve, [](Records& r) { r.curve.SetDefaultValue(Zorvik::Math::CConstantFunction(2)); }, 1},
        {"curve CopyFrom once", Curve, [](Records& r) { r.curve.CopyFrom(static_cast<const IConstCurveInfo&>(r.otherCurve)); }, 1},
        {"surface SetZInfo through the axis", Surface, [](Records& r) { r.surface.SetZInfo(r.otherParam); }, 1},
        {"surface CopyFrom once", Surface, [](Records& r) { r.surface.CopyFrom(static_cast<const IConstSurfaceInfo&>(r.otherSurface)); }, 1},
    };
    for (const Row& row : rows) {
        // New records for each row keep one operation from changing the starting values of the
        // next.
        Records records;
        CNotificationCounter changes;
        // The listener is attached after construction, so only the operation is counted.
        row.record(records).GetChangedEvent()->AddListener(&changes);
        row.operation(records);
        EXPECT_EQ(changes.count, row.notifications) << row.shows;
        // The counter is declared after the records and so is destroyed before them; without this
        // call a record would still hold the address of a dead listener while it is torn down.
        row.record(records).GetChangedEvent()->RemoveListener(&changes);
    }
}

TEST(CObjectInfo, KeepsTextsAndOwnsItsMetadataClone)
{
    // The counter is shared by all fake metadata, so the checks compare with this starting number
    // and not with zero.
    const int before = CFakeMetadata::alive;
    {
        CFakeMetadata metadata(3);
        // The texts may be null, and the metadata is cloned, so this adds a second living object
        // beside the local one.
        CObjectInfo info(nullptr, nullptr, &metadata);
        EXPECT_STREQ(info.GetName(), "") << "null texts become empty";
        EXPECT_STREQ(info.GetComment(), "");
        EXPECT_NE(info.GetMetadata(), &metadata) << "a clone";
        EXPECT_EQ(CFakeMetadata::TagOf(info.GetMetadata()), 3);

        const CObjectInfo copy(info);
        EXPECT_NE(copy.GetMetadata(), info.GetMetadata());
        EXPECT_EQ(CFakeMetadata::TagOf(copy.GetMetadata()), 3);

        // The clone held so far is released and the local object is borrowed in its place; the 0
        // leaves it with the caller. Of the three living objects, the local one and two clones,
        // two remain.
        info.AttachMetadata(&metadata, 0);
        EXPECT_EQ(info.GetMetadata(), &metadata) << "attached as it is";
        // Letting go of a borrowed object must not destroy it, so the count stays at 2 above the
        // start: the local object and the clone held by the copy.
        info.SetMetadata(nullptr);
        EXPECT_EQ(info.GetMetadata(), nullptr);
        EXPECT_EQ(CFakeMetadata::alive, before + 2) << "the borrowed one is not destroyed";
        info.CopyFrom(copy);
        // The source and the target of this copy are one object, so its metadata must be cloned
        // before the old one is released.
        info.CopyFrom(info);
        EXPECT_EQ(CFakeMetadata::TagOf(info.GetMetadata()), 3) << "copying from itself keeps the metadata";
    }
    // Checked after the inner scope, when both records and the local object are gone; a higher
    // number means a leaked clone, a lower one a double release.
    EXPECT_EQ(CFakeMetadata::alive, before) << "owned clones are released";
}

TEST(CObjectInfo, EqualsComparesTextsOnly)
{
    // Different tags on records with equal texts show that metadata plays no part in the
    // comparison.
    CFakeMetadata one(1), two(2);
    const CObjectInfo a("name", "comment", &one);
    const CObjectInfo b("name", "comment", &two);
    // Shares its metadata source with the first record, so only the capital letter can make the
    // two unequal.
    const CObjectInfo c("Name", "comment", &one);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c)) << "case matters";
}

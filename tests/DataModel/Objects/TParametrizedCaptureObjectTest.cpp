/*
 * Checks model objects whose value is a formula with named inputs: which names count as inputs,
 * how the gestures and changes of bound inputs reach the formula object, and when an input change
 * counts as a change of value. The tests bind their first inputs, then attach CEventCounts, so the
 * counters start at zero and hold what the later steps cause.
 */
#include "Zorvik/DataModel/Objects/TParametrizedCaptureObject.h"
#include "Zorvik/Math/FormulaBuilders.h"

#include "DataModel/Objects/RangedParam.h"
#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Zorvik::DataModel::Objects;
using namespace Zorvik::Math;

namespace {

// Takes ownership of the iterator, so callers hand over a freshly built one and free nothing; it
// must not be null. Collecting into a set makes the comparisons independent of the order in which
// the names come.
std::set<std::string> Names(Zorvik::Containers::IConstValueIterator<const char*>* iterator)
{
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> owned(iterator);
    std::set<std::string> names;
    for (owned->MoveToBegin(); !owned->IsAtEnd(); owned->MoveNext())
        names.insert(owned->GetValue());
    return names;
}

// Counters on the three events of a formula object.
struct CEventCounts {
    // A template, because curves, surfaces and parameters share no base here and just the three
    // event getters are needed. The object must outlive the counts, which keep pointers to its
    // events.
    template <class O>
    explicit CEventCounts(O& object)
        : changedEvent(object.GetValueChangedEvent()), beginEvent(object.GetBeginCaptureEvent()),
          endEvent(object.GetEndCaptureEvent())
    {
        changedEvent->AddListener(&changed);
        beginEvent->AddListener(&begun);
        endEvent->AddListener(&ended);
    }
    // The events hold the addresses of the counters, so these are taken out before the members are
    // destroyed.
    ~CEventCounts()
    {
        changedEvent->RemoveListener(&changed);
        beginEvent->RemoveListener(&begun);
        endEvent->RemoveListener(&ended);
    }
    Zorvik::Core::IEventProvider* changedEvent;
    Zorvik::Core::IEventProvider* beginEvent;
    Zorvik::Core::IEventProvider* endEvent;
    CNotificationCounter changed;
    CNotificationCounter begun;
    CNotificationCounter ended;
};

} // namespace

TEST(TParametrizedCaptureObject, TheVariableIsNotAnInputButAnObjectOfTheSameNameIs)
{
    CRangedParam a(0, 10, 3);
    CRangedParam t(0, 10, 5);
    CParametrizedCaptureCurve overT(BuildParametrizedFunctionFormula("t * a", "t"));
    CParametrizedCaptureCurve overX(BuildParametrizedFunctionFormula("t * a", "x"));
    EXPECT_EQ(std::set<std::string>{"a"}, Names(overT.GetFormula().BuildParameterNamesIterator()));
    // With x as the variable, t is an ordinary input, and since x does not occur in the text the
    // curve is constant.
    EXPECT_EQ((std::set<std::string>{"a", "t"}), Names(overX.GetFormula().BuildParameterNamesIterator()));
    overT.ConnectParam("a", a);
    overX.ConnectParam("a", a);
    overX.ConnectParam("t", t);
    // The argument stands for t: 2 * 3 = 6.
    EXPECT_DOUBLE_EQ(6, overT.GetValue().Evaluate(2));
    // The argument 2 has no effect here: 5 * 3 = 15.
    EXPECT_DOUBLE_EQ(15, overX.GetValue().Evaluate(2));

    CEventCounts counts(overT);
    a.SetValue(4);
    EXPECT_EQ(1, counts.changed.count);
    EXPECT_DOUBLE_EQ(8, overT.GetValue().Evaluate(2));
}

TEST(TParametrizedCaptureObject, OverlappingInputGesturesMakeOneGesture)
{
    CRangedParam a(0, 1, 0);
    CRangedParam b(0, 1, 0);
    CParametrizedCaptureSurface surface(BuildParametrizedBinaryFunctionFormula("x * a + y * b", "x", "y"));
    surface.ConnectParam("a", a);
    surface.ConnectParam("b", b);
    CEventCounts counts(surface);
    a.BeginCapture();
    b.BeginCapture();
    EXPECT_TRUE(surface.IsCaptured());
    // The gesture of b is still open, so the end of a must not end the surface's.
    a.EndCapture();
    EXPECT_TRUE(surface.IsCaptured());
    b.EndCapture();
    EXPECT_FALSE(surface.IsCaptured());
    EXPECT_EQ(1, counts.begun.count);
    EXPECT_EQ(1, counts.ended.count);

    // A source bound while captured opens the gesture; bound again to another object, its part ends.
    CRangedParam other(0, 1, 0);
    a.BeginCapture();
    // The new object is not captured, so the surface's second gesture ends at the rebinding and
    // not when a ends its own.
    surface.ConnectParam("a", other);
    EXPECT_FALSE(surface.IsCaptured());
    EXPECT_EQ(2, counts.begun.count);
    EXPECT_EQ(2, counts.ended.count);
    a.EndCapture();
    a.SetValue(1);
    EXPECT_EQ(2, counts.ended.count) << "the replaced source is no longer heard";
    // Taken after the rebinding, so the comparison does not depend on how many changes that
    // reported.
    const int changes = counts.changed.count;
    a.SetValue(0.5);
    EXPECT_EQ(changes, counts.changed.count);

    // Until here b was still bound. The object now bound as "a" was declared after the surface and
    // is destroyed before it, so the inputs are released first.
    surface.Disconnect();
    b.SetValue(1);
    EXPECT_EQ(changes, counts.changed.count);
}

TEST(TParametrizedCaptureObject, AConstantFormulaNotifiesOnlyWhenItsValueChanges)
{
    CRangedParam a(0, 2, 0.2);
    CParametrizedCaptureParam param(BuildParametrizedConstantFormula("max(a, 1)"));
    param.ConnectParam("a", a);
    CEventCounts counts(param);
    // max(0.2, 1) and max(0.3, 1) are both 1, so the input moves but the result does not.
    a.SetValue(0.3);
    EXPECT_EQ(0, counts.changed.count);
    a.SetValue(1.5);
    EXPECT_EQ(1, counts.changed.count);
    EXPECT_DOUBLE_EQ(1.5, param.GetValue());
}

TEST(TParametrizedCaptureObject, CurveInputsAreFunctionsOfTheModel)
{
    CCaptureCurve shape(BuildFunctionFormula("x * x", "x"));
    CParametrizedCaptureCurve curve(BuildParametrizedFunctionFormula("shape(x) + 1", "x"));
    curve.ConnectCurve("shape", shape);
    // shape(2) + 1 = 2 * 2 + 1 = 5; with the cube below it becomes 8 + 1 = 9.
    EXPECT_DOUBLE_EQ(5, curve.GetValue().Evaluate(2));
    CEventCounts counts(curve);
    const std::unique_ptr<IFunction> cube(BuildFunctionFormula("x * x * x", "x"));
    shape.SetValue(*cube);
    EXPECT_EQ(1, counts.changed.count);
    EXPECT_DOUBLE_EQ(9, curve.GetValue().Evaluate(2));
}

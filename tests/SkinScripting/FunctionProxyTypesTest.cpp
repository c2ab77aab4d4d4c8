/*
 * Script text runs against proxies over a curve, a surface, read-only versions of both, and an
 * action, and the tests then look at the C++ objects themselves. The fixture owns those objects
 * and exposes each proxy under a script name, so a snippet that assigns or calls through a name
 * should show its effect on the matching member. One test covers the connected state, the other
 * the state after the proxy tree has been disconnected.
 */
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"

#include "NotificationCounter.h"
#include "SkinScripting/ProxyScriptFixture.h"

#include <gtest/gtest.h>

using namespace Zorvik;
using namespace Zorvik::AppEngineAngelScript;
using namespace Zorvik::DataModel::Objects;

namespace {

// Curves, surfaces and an action, each writable value beside a read-only one.
class FunctionProxyTypes : public ZorvikTests::CProxyScriptFixture {
protected:
    void SetUp() override
    {
        CProxyScriptFixture::SetUp();
        Expose("Zv::Curve curve", AddProxy<CASCaptureCurveProxy>(static_cast<ICaptureCurve*>(&curve)));
        Expose("Zv::ConstCurve otherCurve",
               AddProxy<CASConstCaptureCurveProxy>(static_cast<IConstCaptureCurve*>(&otherCurve)));
        Expose("Zv::Surface surface", AddProxy<CASCaptureSurfaceProxy>(static_cast<ICaptureSurface*>(&surface)));
        Expose("Zv::ConstSurface otherSurface",
               AddProxy<CASConstCaptureSurfaceProxy>(static_cast<IConstCaptureSurface*>(&otherSurface)));
        Expose("Zv::Action action", AddProxy<CASConstActionProxy>(static_cast<IConstAction*>(&action)));
        Expose("double result", &result);
    }

    // The four constants differ, so a value read back tells which object's function produced it.
    CCaptureCurve curve{new Math::CConstantFunction(2.0)};
    CCaptureCurve otherCurve{new Math::CConstantFunction(3.0)};
    CCaptureSurface surface{new Math::CConstantBinaryFunction(4.0)};
    CCaptureSurface otherSurface{new Math::CConstantBinaryFunction(5.0)};
    CNotificationCounter runs;
    CAction action{&runs, 0};
    double result = 0.0;
};

TEST_F(FunctionProxyTypes, CallsEvaluateAndAssignmentsWriteTheOthersFunction)
{
    // The curve gives 2 and the other surface 5, so the result is 2 + 5 * 10 = 52.
    ASSERT_TRUE(Run("result = curve(0.5) + otherSurface(1, 2) * 10;")) << AllMessages();
    EXPECT_EQ(result, 52.0);
    ASSERT_TRUE(Run("curve = otherCurve; surface = otherSurface; action();")) << AllMessages();
    EXPECT_EQ(curve.GetValue().Evaluate(0.0), 3.0);
    EXPECT_EQ(surface.GetValue().Evaluate(0.0, 0.0), 5.0);
    EXPECT_EQ(runs.count, 1);
}

TEST_F(FunctionProxyTypes, GoneObjectsRaiseAndNothingIsWrittenOrRun)
{
    // The address is compared at the end, since a failed assignment could otherwise replace the
    // function with another that evaluates to the same value.
    const Math::IFunction* held = &curve.GetValue();
    tree->DisconnectAll();
    for (const char* code : {"result = curve(1);", "result = otherSurface(1, 2);", "curve = otherCurve;",
                             "surface = otherSurface;", "action();"})
    {
        log.Clear();
        result = -1.0;
        EXPECT_FALSE(Run(code)) << code;
        EXPECT_GE(CountMessages("Exception: Dead object access"), 1) << code << AllMessages();
    }
    EXPECT_EQ(&curve.GetValue(), held);
    EXPECT_EQ(runs.count, 0);
}

} // namespace

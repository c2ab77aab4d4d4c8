/*
 * Runs one-line scripts against property proxies and checks in C++ what reached the properties
 * behind them. SetUp publishes the properties and a curve as script globals. A test script then
 * writes through a proxy into a property, or leaves its result in the shared flag, and the test
 * reads the C++ members afterwards. Two of the globals, first and readOnly, are proxies of the
 * same object, so what is assigned through one can be read through the other.
 */
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/GenericPropertyValueWrapper.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Runtime/CDynamicObject.h"

#include "SkinScripting/ProxyScriptFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorvik;
using namespace Zorvik::AppEngineAngelScript;
using namespace Zorvik::DataModel::Objects;

namespace {

// The function a custom property value holds, or null.
const Math::IFunction* GetHeldFunction(const CCaptureCustomProperty& property)
{
    return static_cast<const Math::IFunction*>(property.GetValue().GetInterface(Math::IFunction::InterfaceGUID));
}

// Custom properties published as the model publishes them, and one that offers its capture
// interfaces only.
class PropertyProxyTypes : public ZorvikTests::CProxyScriptFixture {
protected:
    // The base SetUp must come first: it registers the Zv types that the declarations below name.
    void SetUp() override
    {
        CProxyScriptFixture::SetUp();
        bare.AddInterface(new Core::TOwnership<ICaptureCustomProperty>(&bareProperty, 0),
                          Runtime::TInterfaceGUID<ICaptureCustomProperty>::Value);
        Expose("Zv::Property first", AddProxy<CASCaptureCustomPropertyProxy>(firstObject.get()));
        Expose("Zv::Property second", AddProxy<CASCaptureCustomPropertyProxy>(secondObject.get()));
        Expose("Zv::ConstProperty readOnly", AddProxy<CASConstCaptureCustomPropertyProxy>(firstObject.get()));
        Expose("Zv::Property bare", AddProxy<CASCaptureCustomPropertyProxy>(static_cast<Runtime::IDynamicObject*>(&bare)));
        Expose("Zv::ConstCurve curve", AddProxy<CASConstCaptureCurveProxy>(static_cast<IConstCaptureCurve*>(&curve)));
        Expose("bool answer", &answer);
    }

    // Declared before the curve, whose initialiser reads it. The pointer is kept so that a test
    // can change the function after the curve was assigned.
    Math::CConstantFunction* curveFunction = new Math::CConstantFunction(2.0);
    CCaptureCurve curve{curveFunction};
    CCaptureCustomProperty first;
    CCaptureCustomProperty second;
    CCaptureCustomProperty bareProperty;
    std::unique_ptr<Runtime::CDynamicObject> firstObject{
        DataModel::CModelObjectBuilder().BuildObject(static_cast<ICaptureCustomProperty*>(&first), 0, 0)};
    std::unique_ptr<Runtime::CDynamicObject> secondObject{
        DataModel::CModelObjectBuilder().BuildObject(static_cast<ICaptureCustomProperty*>(&second), 0, 0)};
    Runtime::CDynamicObject bare;
    // Starts true, so a false answer from the bare property can only have been written by the
    // script.
    bool answer = true;
};

TEST_F(PropertyProxyTypes, AssignedCurveIsAClonedFunctionThatKeepsItsValue)
{
    ASSERT_TRUE(Run("first = curve;")) << AllMessages();
    const Math::IFunction* held = GetHeldFunction(first);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, curveFunction) << "a clone, not the curve's own function";
    // A constant function gives its value at any input, so 7.0 here would mean that the property
    // still reads the curve's own function.
    curveFunction->SetValue(7.0);
    EXPECT_EQ(GetHeldFunction(first)->Evaluate(0.0), 2.0) << "the curve changed afterwards";

    ASSERT_TRUE(Run("second = readOnly;")) << AllMessages();
    EXPECT_TRUE(second.GetValue().IsSameType(first.GetValue())) << "a copy shares the cloned function";
}

TEST_F(PropertyProxyTypes, SavedDictionaryLoadsIntoAnotherPropertyOfTheSameValueType)
{
    ASSERT_TRUE(Run("first = curve;")) << AllMessages();
    // SaveTo runs first, and LoadFrom only if it answered true, so the dictionary is filled before
    // it is read.
    ASSERT_TRUE(Run("dictionary d; answer = readOnly.SaveTo(d) && second.LoadFrom(d);")) << AllMessages();
    EXPECT_TRUE(answer) << AllMessages();
    const Math::IFunction* loaded = GetHeldFunction(second);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, GetHeldFunction(first)) << "read back as a new function";
    EXPECT_EQ(loaded->Evaluate(0.0), 2.0);
}

TEST_F(PropertyProxyTypes, WithoutSerializersSaveAndLoadAnswerFalseSilently)
{
    // SaveTo is reached only when LoadFrom answered false, so a false result covers both calls.
    ASSERT_TRUE(Run("dictionary d; answer = bare.LoadFrom(d) || bare.SaveTo(d);")) << AllMessages();
    EXPECT_FALSE(answer);
    EXPECT_EQ(CountMessages("Exception"), 0) << AllMessages();
}

TEST_F(PropertyProxyTypes, GoneObjectsRaiseAndNothingIsWritten)
{
    // The proxies remain script globals but lose their objects; the C++ properties live on and can
    // still be inspected below.
    tree->DisconnectAll();
    for (const char* code : {"dictionary d; answer = readOnly.SaveTo(d);", "dictionary d; answer = first.LoadFrom(d);",
                             "first = curve;", "second = readOnly;"})
    {
        // Cleared on every round, so the count of 1 belongs to this script alone.
        log.Clear();
        EXPECT_FALSE(Run(code)) << code;
        EXPECT_EQ(CountMessages("Exception: Dead object access"), 1) << code << AllMessages();
    }
    EXPECT_EQ(GetHeldFunction(first), nullptr);
    EXPECT_EQ(GetHeldFunction(second), nullptr);
}

} // namespace

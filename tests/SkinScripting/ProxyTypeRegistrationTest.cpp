/*
 * Calls the proxy type registrations on an engine that already has the base types in "Zv" from the
 * fixture, then asks the engine what it knows. A table of functions with one common signature
 * drives the tests that cover every value kind. Collections take an element type as a further
 * argument, so they are registered apart from the table. What the engine complains about reaches
 * the fixture's log, which is why the tests count "Error" messages as well as checking results.
 */
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"

#include "SkinScripting/ProxyScriptFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zorvik::AppEngineAngelScript;
using namespace AngelScript;

namespace {

using TRegistration = bool (*)(asIScriptEngine*, const char*, const char*);

struct CNamedClassCase {
    TRegistration registration;
    const char* generatedName;
    const char* declaredName;
};

// One generated class of every value kind in "Zv", and one declared class of it in the global
// namespace, as the skin script engine registers them for the model's objects.
const CNamedClassCase kNamedClasses[] = {
    {RegisterObjectProxyType, "_ObjectClass1", "Group"},
    {RegisterParamProxyType, "_ParamClass2", "Gain"},
    {RegisterConstParamProxyType, "_ConstParamClass3", "Level"},
    {RegisterStringProxyType, "_StringClass4", "Title"},
    {RegisterConstStringProxyType, "_ConstStringClass5", "Status"},
    {RegisterCurveProxyType, "_CurveClass6", "Shape"},
    {RegisterConstCurveProxyType, "_ConstCurveClass7", "Response"},
    {RegisterSurfaceProxyType, "_SurfaceClass8", "Field"},
    {RegisterConstSurfaceProxyType, "_ConstSurfaceClass9", "Map"},
    {RegisterPropertyProxyType, "_PropertyClass10", "Settings"},
    {RegisterConstPropertyProxyType, "_ConstPropertyClass11", "Info"},
    {RegisterActionProxyType, "_ActionClass12", "Reset"},
    {RegisterEventProxyType, "_EventClass13", "Changed"},
};

class ProxyTypeRegistration : public ZorvikTests::CProxyScriptFixture {};

// The module at the end is built but not run, so its handles need no objects. It needs the
// implicit conversions to compile: Gain@ goes to Zv::ConstParam@, a collection goes to
// Zv::Object@, and an index gives the collection's element type.
TEST_F(ProxyTypeRegistration, EveryTypeAndNamedClassIsAcceptedAndModulesStillBuild)
{
    asIScriptEngine* script = engine.GetEngine();
    for (const CNamedClassCase& row : kNamedClasses)
    {
        EXPECT_TRUE(row.registration(script, row.generatedName, "Zv")) << row.generatedName;
        EXPECT_TRUE(row.registration(script, row.declaredName, "")) << row.declaredName;
    }
    // The element types must exist already: both come from the first row of the table, so the loop
    // has to run before these calls.
    EXPECT_TRUE(RegisterCollectionProxyType(script, "_CollectionClass14", "Zv::_ObjectClass1", "Zv"));
    EXPECT_TRUE(RegisterCollectionProxyType(script, "Voices", "Group", ""));
    EXPECT_TRUE(RegisterCollectionProxyType(script, "_CollectionClass15", "", "Zv")) << "no element type: no indexing";
    EXPECT_EQ(CountMessages("Error"), 0) << AllMessages();

    // One refused declaration would make every later build fail with "Invalid configuration".
    ASSERT_TRUE(Build("void UseEveryType(Zv::_ParamClass2@ gain, Gain@ declared, Zv::_CollectionClass14@ groups,\n"
                      "                  Voices@ voices, Zv::_StringClass4@ title, Title@ declaredTitle,\n"
                      "                  Zv::_EventClass13@ changed, Changed@ declaredChanged) {\n"
                      "  Zv::Param@ p = gain; Zv::ConstParam@ c = declared; Zv::Object@ o = groups;\n"
                      "  Zv::Object@ first = groups[0]; Group@ member = voices[1];\n"
                      "  title = declaredTitle; declaredTitle += \"x\";\n"
                      "  Zv::Event@ e = declaredChanged;\n"
                      "}\n"))
        << AllMessages();
}

// To the engine a named class is a type of its own, so _ParamClass1 needs a cast to reach
// Zv::Param. Zv::Param itself is expected to have casts to Object and ConstParam but none to
// itself.
TEST_F(ProxyTypeRegistration, OnlyNamedTypesGetTheCastToTheirOwnType)
{
    ASSERT_TRUE(RegisterParamProxyType(engine.GetEngine(), "_ParamClass1", "Zv"));
    struct CCastCase {
        const char* type;
        const char* cast;
        bool registered;
    };
    const CCastCase cases[] = {
        {"Zv::Param", "Zv::Object@ opImplCast()", true},
        {"Zv::Param", "Zv::ConstParam@ opImplCast()", true},
        {"Zv::Param", "Zv::Param@ opImplCast()", false},
        {"Zv::Object", "Zv::Object@ opImplCast()", false},
        {"Zv::_ParamClass1", "Zv::Object@ opImplCast()", true},
        {"Zv::_ParamClass1", "Zv::ConstParam@ opImplCast()", true},
        {"Zv::_ParamClass1", "Zv::Param@ opImplCast()", true},
    };
    for (const CCastCase& row : cases)
    {
        const asITypeInfo* type = engine.GetEngine()->GetTypeInfoByDecl(row.type);
        ASSERT_NE(type, nullptr) << row.type;
        // The whole declaration is matched, return type included. That matters here because the
        // casts all share the name opImplCast and differ only in what they return.
        EXPECT_EQ(type->GetMethodByDecl(row.cast) != nullptr, row.registered) << row.type << " " << row.cast;
    }
}

// The fixture has already registered the base event type in "Zv", so that namespace sees three
// event registrations and the global one sees one. Each must still end up with a single
// CallbackFunc.
TEST_F(ProxyTypeRegistration, EventClassesShareOneCallbackTypePerNamespace)
{
    asIScriptEngine* script = engine.GetEngine();
    RegisterEventProxyType(script, "_EventClass1", "Zv");
    RegisterEventProxyType(script, "_EventClass2", "Zv");
    RegisterEventProxyType(script, "Clicked", "");
    int inZv = 0;
    int global = 0;
    for (asUINT i = 0; i < script->GetFuncdefCount(); ++i)
    {
        const asITypeInfo* funcdef = script->GetFuncdefByIndex(i);
        if (std::strcmp(funcdef->GetName(), "CallbackFunc") != 0)
            continue;
        const bool zv = std::strcmp(funcdef->GetNamespace(), "Zv") == 0;
        inZv += zv ? 1 : 0;
        // The global namespace is the empty string. A CallbackFunc in some third namespace would
        // be counted by neither total.
        global += funcdef->GetNamespace()[0] == '\0' ? 1 : 0;
    }
    EXPECT_EQ(inZv, 1);
    EXPECT_EQ(global, 1);
    EXPECT_EQ(CountMessages("Error"), 0) << AllMessages();
}

TEST_F(ProxyTypeRegistration, TheEnginesNamespaceIsPutBackAndANullEngineIsRefused)
{
    asIScriptEngine* script = engine.GetEngine();
    // No registration below is given this namespace, so finding it afterwards shows that they put
    // back what was set and did not just reset it to the global one.
    script->SetDefaultNamespace("Outer");
    RegisterStringProxyType(script, "_StringClass1", "Zv");
    RegisterCollectionProxyType(script, "_CollectionClass2", "Zv::_StringClass1", "Zv");
    EXPECT_STREQ(script->GetDefaultNamespace(), "Outer");
    script->SetDefaultNamespace("");

    for (const CNamedClassCase& row : kNamedClasses)
        EXPECT_FALSE(row.registration(nullptr, row.generatedName, "Zv")) << row.generatedName;
    EXPECT_FALSE(RegisterCollectionProxyType(nullptr, "_CollectionClass3", "Zv::Param", "Zv"));
}

} // namespace

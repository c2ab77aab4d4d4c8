/*
 * Checks how a dictionary of model objects turns into the globals and classes a skin script sees,
 * and that scripts reach the right objects through them. A test adds objects, declares class names
 * where it needs them, and only then calls BuildView, which fixes the layout the scripts are
 * compiled against. Types and member offsets are read back from the script library itself, while
 * values written by scripts are read from the model through ValueOf. A collection local to a test
 * has to be cut off from the engine before the test body ends.
 */
#include "Zorvik/AppEngineAngelScript/ProxyKinds.h"

#include "DataModel/TestCollection.h"
#include "SkinScripting/ScriptEngineFixture.h"

#include <angelscript/scripthandle.h>

using namespace Zorvik;
using namespace Zorvik::AppEngineAngelScript;
using namespace AngelScript;

namespace {

class ScriptView : public ZorvikTests::CScriptEngineFixture {
protected:
    asIScriptEngine* Script() { return engine.GetHost().GetEngine(); }

    // "Zv::Param gain" for the global gain; empty when there is none.
    std::string GlobalDeclaration(const char* name)
    {
        const int index = Script()->GetGlobalPropertyIndexByName(name);
        int typeId = 0;
        // An unknown name gives a negative index, which has to be turned away before the cast to
        // unsigned makes it a huge one.
        if (index < 0 || Script()->GetGlobalPropertyByIndex(static_cast<asUINT>(index), nullptr, nullptr, &typeId) < 0)
            return std::string();
        return std::string(Script()->GetTypeDeclaration(typeId, true)) + " " + name;
    }

    // The member declarations of a type with their offsets, "Zv::Param@ const low at 8".
    std::vector<std::string> Members(const char* type)
    {
        std::vector<std::string> members;
        const asITypeInfo* info = Script()->GetTypeInfoByDecl(type);
        // A type the library does not know leaves info null, and the list comes back empty.
        for (asUINT i = 0; info != nullptr && i < info->GetPropertyCount(); ++i)
        {
            int offset = 0;
            info->GetProperty(i, nullptr, nullptr, nullptr, nullptr, &offset);
            members.push_back(std::string(info->GetPropertyDeclaration(i, true)) + " at " + std::to_string(offset));
        }
        return members;
    }

    // Members of a generated class lie behind the proxy that heads its block, so an expected
    // offset is that proxy's size plus the bytes of the handles before it.
    std::string At(int kind, int extra) { return " at " + std::to_string(GetProxySize(kind) + extra); }

    // False means either that compiling failed or that the command did; the command is executed
    // only after a successful compile.
    bool Run(const char* code)
    {
        Core::ICommand* command = AddCommand(code);
        return engine.CompileScripts(&log) && command->Execute();
    }

    // A collection "voices" of count elements, whose own items the view does not use.
    ZorvikTest::CTestCollection& AddCollection(int count)
    {
        // The fixture keeps ownership and hands the dictionary a plain pointer, so a second call
        // would destroy the collection registered by the first.
        collection = std::make_unique<ZorvikTest::CTestCollection>(items, "item", count);
        objects.AddObject("voices", DataModel::CModelObjectBuilder().BuildCollection(collection.get(), 0, 0), true);
        return *collection;
    }

    // Declared before the collection made over it, so it is destroyed after it.
    Runtime::CDynamicObjectsDictionary items;
    std::unique_ptr<ZorvikTest::CTestCollection> collection;
};

TEST_F(ScriptView, GroupsBecomeClassesAndTopLevelObjectsGlobals)
{
    AddParam("gain");
    AddParam("eq.high");
    AddParam("eq.low");
    BuildView();
    EXPECT_EQ(engine.GetBlockEstimate(), 4);
    // With 8-byte handles, high sits right behind the object proxy and low 8 bytes further on.
    EXPECT_EQ(Members("Zv::_ObjectClass1"), (std::vector<std::string>{"Zv::Param@const high" + At(kObjectProxy, 0),
                                                                       "Zv::Param@const low" + At(kObjectProxy, 8)}));
    EXPECT_EQ(GlobalDeclaration("eq"), "Zv::_ObjectClass1 eq");
    EXPECT_EQ(GlobalDeclaration("gain"), "Zv::Param gain");
    // The second statement reads what the first one wrote: 0.5 + 0.25 gives 0.75.
    ASSERT_TRUE(Run("eq.low = 0.5; gain = eq.low + 0.25;")) << AllMessages();
    EXPECT_DOUBLE_EQ(ValueOf("eq.low"), 0.5);
    EXPECT_DOUBLE_EQ(ValueOf("gain"), 0.75);
}

// The block holds no reference for the handle: a script must not release one.
TEST_F(ScriptView, MemberHandlesCannotBeReassigned)
{
    AddParam("eq.low");
    BuildView();
    // The member is a const handle, so pointing it elsewhere with @ does not compile, while an
    // assignment without @ writes the value of the parameter behind it.
    Core::ICommand* command = AddCommand("@eq.low = null;");
    EXPECT_FALSE(engine.CompileScripts(&log));
    EXPECT_FALSE(command->Execute());
    // The command that failed stays in the fixture's list, yet a good one added later still
    // compiles and runs.
    ASSERT_TRUE(Run("eq.low = 0.5;")) << AllMessages();
}

TEST_F(ScriptView, DeclaredClassesLiveBesideTheGeneratedOnes)
{
    AddParam("eq.high");
    AddParam("eq.low");
    AddParam("eq1.high");
    AddParam("eq1.low");
    AddParam("eq2.high");
    AddParam("eq2.low");
    // Class names are declared before the view is built. The first name given to an id stands, and
    // a second one for the same id is refused.
    EXPECT_TRUE(engine.DeclareObjectClass("eq", "EQ"));
    EXPECT_FALSE(engine.DeclareObjectClass("eq", "Other"));
    BuildView();
    EXPECT_EQ(GlobalDeclaration("eq"), "EQ eq");
    // EQ has the same members at the same offsets as the generated class, which eq1 and eq2 share
    // because their shapes are equal.
    EXPECT_EQ(Members("EQ"), Members("Zv::_ObjectClass1"));
    EXPECT_EQ(GlobalDeclaration("eq1"), "Zv::_ObjectClass1 eq1");
    EXPECT_EQ(GlobalDeclaration("eq2"), "Zv::_ObjectClass1 eq2");
    ASSERT_TRUE(Run("EQ@ e = eq; e.high = 1; Zv::_ObjectClass1@ f = eq2; f.low = 0.5;")) << AllMessages();
    EXPECT_EQ(ValueOf("eq.high"), 1.0);
    EXPECT_EQ(ValueOf("eq2.low"), 0.5);
}

TEST_F(ScriptView, AClassDeclaredForAnotherShapeIsIncompatible)
{
    AddParam("a.x");
    AddParam("b.y");
    AddParam("leaf");
    // The object a gives Shape its layout, {x}. The object b has {y}, so it cannot take the name
    // and falls back to a generated class.
    engine.DeclareObjectClass("a", "Shape");
    engine.DeclareObjectClass("b", "Shape");
    engine.DeclareObjectClass("leaf", "Leaf");
    BuildView();
    EXPECT_EQ(CountMessages(log, "b is incompatible with previous definition of Shape:\nObject{Zv::Param y;}\nvs\n"
                                 "Object{Zv::Param x;}"),
              1)
        << AllMessages();
    EXPECT_EQ(GlobalDeclaration("b"), "Zv::_ObjectClass2 b");
    // A parameter without members has no class of its own to name, so it stays a plain Zv::Param.
    EXPECT_EQ(GlobalDeclaration("leaf"), "Zv::Param leaf");
}

TEST_F(ScriptView, CollectionElementsAreIndexed)
{
    AddCollection(2);
    AddParam("voices[0].level");
    AddParam("voices[1].level");
    BuildView();
    EXPECT_EQ(Members("Zv::_ObjectClass1"),
              (std::vector<std::string>{"Zv::Param@const level" + At(kObjectProxy, 0)}));
    // The element class took number 1 and the collection gets 2: both kinds of class draw on one
    // numbering.
    EXPECT_EQ(GlobalDeclaration("voices"), "Zv::_CollectionClass2 voices");
    ASSERT_TRUE(Run("voices[1].level = 0.5; voices[0].level = voices[1].level / 2;")) << AllMessages();
    EXPECT_DOUBLE_EQ(ValueOf("voices[1].level"), 0.5);
    EXPECT_DOUBLE_EQ(ValueOf("voices[0].level"), 0.25);
}

// Elements are typed after the first: one of another shape or kind shows no wrong object.
TEST_F(ScriptView, ElementsOfAnotherShapeShowNothingUnderTheWrongType)
{
    AddCollection(3);
    AddParam("voices[0].level");
    AddParam("voices[1].other");
    // The third element is itself a collection, which differs from the first in kind and not just
    // in its members.
    objects.AddObject("voices[2]", DataModel::CModelObjectBuilder().BuildCollection(collection.get(), 0, 0), true);
    BuildView();
    ASSERT_TRUE(Run("voices[0].level = 0.5;")) << AllMessages();
    // The index does not change the element's static type, so this compiles just as
    // voices[0].level does; it is the execution that fails.
    EXPECT_FALSE(Run("voices[1].level = 0.5;"));
    EXPECT_FALSE(Run("voices[2].level = 0.5;"));
    // The refused write must not have landed on the parameter that really is there.
    EXPECT_EQ(ValueOf("voices[1].other"), 0.0);
}

TEST_F(ScriptView, ACollectionGrownLaterGivesScriptsItsNewElements)
{
    // Unlike the one from AddCollection, this collection puts its elements into the very
    // dictionary the view is built from.
    ZorvikTest::CTestCollection grown(objects, "voices", 2);
    objects.AddObject("voices", DataModel::CModelObjectBuilder().BuildCollection(&grown, 0, 0), true);
    BuildView();
    // Index 2 is out of range while the count is 2, but that is found only at run time. The
    // command is compiled once, fails, works after the growth to 3 and fails again after the cut
    // to 1.
    Core::ICommand* command = AddCommand("voices[2] = 0.5;");
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    EXPECT_FALSE(command->Execute());
    grown.SetCount(3);
    EXPECT_TRUE(command->Execute());
    EXPECT_DOUBLE_EQ(ValueOf("voices[2]"), 0.5);
    grown.SetCount(1);
    EXPECT_FALSE(command->Execute());
    // The collection dies at the end of this body, before TearDown runs, so the engine lets go of
    // it while it still exists.
    engine.Disconnect();
}

TEST_F(ScriptView, DefaultIsSeenAsDefaultValue)
{
    AddParam("default");
    AddParam("a.default.b");
    BuildView();
    // The script language reserves the word default, so scripts use defaultValue at any level of
    // an id, while the model keeps the id default.
    ASSERT_TRUE(Run("defaultValue = 0.5; a.defaultValue.b = 0.25;")) << AllMessages();
    EXPECT_DOUBLE_EQ(ValueOf("default"), 0.5);
    EXPECT_DOUBLE_EQ(ValueOf("a.default.b"), 0.25);
}

TEST_F(ScriptView, ObjectsAreFoundByTheirIds)
{
    AddParam("gain");
    AddParam("eq.low");
    AddParam("a.default");
    AddCollection(1);
    AddParam("voices[0].level");
    BuildView();
    ASSERT_TRUE(engine.CompileScripts(&log)) << AllMessages();
    // Lookup goes by the names scripts see: a.defaultValue is found and a.default is not. Indexed
    // elements, the empty id, unknown names and an empty part between two dots give null.
    const struct {
        const char* id;
        // Only compared with null and never followed: null marks an id that must not be found.
        void* expected;
    } cases[] = {
        {"gain", engine.GetObjectById("gain").GetRef()},
        {"eq.low", engine.GetObjectById("eq.low").GetRef()},
        {"a.defaultValue", engine.GetObjectById("a.defaultValue").GetRef()},
        {"a.default", nullptr},
        {"voices[0].level", nullptr},
        {"", nullptr},
        {"nothing", nullptr},
        {"eq.nothing", nullptr},
        {"eq..low", nullptr},
    };
    for (const auto& test : cases)
    {
        if (test.expected == nullptr)
            EXPECT_EQ(engine.GetObjectById(test.id).GetRef(), nullptr) << test.id;
        else
            EXPECT_NE(test.expected, nullptr) << test.id;
    }
    // The lookup returns a handle of no particular type, so a script casts it to Zv::Param before
    // it can assign a value.
    ASSERT_TRUE(Run("Zv::Param@ p = cast<Zv::Param>(getObjectById(\"eq.low\")); p = 0.5;"
                    "cast<Zv::Param>(getObjectById(\"gain\")) = 0.25;"))
        << AllMessages();
    EXPECT_DOUBLE_EQ(ValueOf("eq.low"), 0.5);
    EXPECT_DOUBLE_EQ(ValueOf("gain"), 0.25);
}

// One refused registration would make the script library refuse every later build.
TEST_F(ScriptView, NamesTheScriptLibraryWouldRefuseAreLeftOutWithAWarning)
{
    // Among these, class is a keyword, my-param and 2x are no identifiers, and opAddAssign is the
    // name of an operator method.
    const char* const refused[] = {"class", "print", "string", "my-param", "2x", "gain.opAddAssign"};
    AddParam("gain");
    for (const char* id : refused)
        AddParam(id);
    AddCollection(0);
    AddParam("eq.low");
    engine.DeclareObjectClass("eq", "string");
    BuildView();
    for (const char* id : refused)
        EXPECT_EQ(CountMessages(log, (std::string(id) + " is left out").c_str()), 1) << id << AllMessages();
    EXPECT_EQ(CountMessages(log, "voices is left out of the script view: the collection has no element"), 1);
    EXPECT_EQ(CountMessages(log, "eq keeps its generated class: \"string\""), 1) << AllMessages();
    // Six refused ids, the empty collection and the refused class name make 8 warnings; gain and
    // eq.low add none.
    EXPECT_EQ(log.GetMessageCount(Core::kMessageWarning), static_cast<int>(std::size(refused)) + 2);
    ASSERT_TRUE(Run("gain = 0.5; eq.low = 0.25;")) << AllMessages();
    EXPECT_DOUBLE_EQ(ValueOf("gain"), 0.5);
}

} // namespace

// Collections with the same elements but members of their own do not share a class.
TEST_F(ScriptView, CollectionsWithOtherMembersHaveClassesOfTheirOwn)
{
    ZorvikTest::CTestCollection a(items, "ia", 1);
    ZorvikTest::CTestCollection b(items, "ib", 1);
    objects.AddObject("a", DataModel::CModelObjectBuilder().BuildCollection(&a, 0, 0), true);
    objects.AddObject("b", DataModel::CModelObjectBuilder().BuildCollection(&b, 0, 0), true);
    AddParam("a[0]");
    AddParam("b[0]");
    AddParam("a.x");
    AddParam("b.y");
    BuildView();
    // The elements are plain parameters, so no object class uses up a number and the collections
    // get 1 and 2. Their members x and y keep them from sharing a class.
    EXPECT_EQ(GlobalDeclaration("a"), "Zv::_CollectionClass1 a");
    EXPECT_EQ(GlobalDeclaration("b"), "Zv::_CollectionClass2 b");
    EXPECT_TRUE(Run("a.x = 0.5; b.y = 0.25; a[0] = b.y;")) << AllMessages();
    EXPECT_DOUBLE_EQ(ValueOf("a[0]"), 0.25);
    // Both collections are locals that end before TearDown, so the engine is disconnected here.
    engine.Disconnect();
}

/*
 * Checks a registry that maps a pair of class GUID and interface GUID to a factory and creates
 * objects through it. Most tests start from three registered pairs and ask for objects as untyped
 * pointers, which they cast to the requested interface, examine and delete. The last one uses
 * invented texts and a factory that only counts, to show how the two texts are joined into a key
 * and split again.
 */
#include "Runtime/TestShapes.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/TObjectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace Zorvik::Runtime;
using namespace ZorvikTests;

namespace {

// Counts calls and creates nothing, for registrations whose texts are not real GUIDs.
class CNullFactory : public IObjectFactory {
public:
    // Returning null is enough here: the count alone shows that the registry found this factory.
    void* Create(const char*, const char*) override
    {
        ++created;
        return nullptr;
    }
    int created = 0;
};

class ObjectsFactoryTest : public testing::Test {
protected:
    // The triangle is deliberately not registered as INamed; tests below rely on that pair being
    // free.
    void SetUp() override
    {
        ASSERT_TRUE(registry.Register(CSquare::ClassGUID, IShape::InterfaceGUID, TObjectFactory<CSquare, IShape>::GetInstance()));
        ASSERT_TRUE(registry.Register(CSquare::ClassGUID, INamed::InterfaceGUID, TObjectFactory<CSquare, INamed>::GetInstance()));
        ASSERT_TRUE(registry.Register(CTriangle::ClassGUID, IShape::InterfaceGUID, TObjectFactory<CTriangle, IShape>::GetInstance()));
    }
    // Every square a test creates must be deleted by the end of it, or the live count stays above
    // zero.
    void TearDown() override { EXPECT_EQ(CSquare::live, 0); }

    // A registry of the test's own, so registrations do not carry over from one test to the next.
    CObjectsFactory registry;
};

struct CreateCase {
    const char* shows;
    const char* classGUID;
    const char* interfaceGUID;
    const char* expected; // "corners:N", "name:X" or null for no object
};

TEST_F(ObjectsFactoryTest, CreatesTheRegisteredPairsOnly)
{
    const CreateCase cases[] = {
        {"a class under its first interface", CSquare::ClassGUID, IShape::InterfaceGUID, "corners:4"},
        {"the same class under its second interface, converted", CSquare::ClassGUID, INamed::InterfaceGUID, "name:square"},
        {"another class under a shared interface", CTriangle::ClassGUID, IShape::InterfaceGUID, "corners:3"},
        {"a registered class under an interface it was not registered for", CTriangle::ClassGUID, INamed::InterfaceGUID, nullptr},
        {"a class GUID differing in the case of one digit", "{3C1D8E2F-4A5B-4C6d-9E7F-0A1B2C3D4E5F}", IShape::InterfaceGUID, nullptr},
        {"an interface GUID differing in the case of one digit", CSquare::ClassGUID, "{6a1E0B7C-3F55-4B8A-9C1D-2E4F5A6B7C8D}", nullptr},
        {"an unknown class", "{00000000-0000-0000-0000-000000000000}", IShape::InterfaceGUID, nullptr},
        {"a null class GUID", nullptr, IShape::InterfaceGUID, nullptr},
        {"a null interface GUID", CSquare::ClassGUID, nullptr, nullptr},
    };
    for (const CreateCase& c : cases)
    {
        SCOPED_TRACE(c.shows);
        // The lookup and the creation must agree: a pair reported as registered yields an object,
        // and any other pair yields null.
        EXPECT_EQ(registry.IsRegistered(c.classGUID, c.interfaceGUID), c.expected != nullptr);
        void* object = registry.Create(c.classGUID, c.interfaceGUID);
        if (c.expected == nullptr)
        {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        // The caller owns the object and destroys it through the interface it asked for.
        const std::string expected = c.expected;
        // True when the text starts with "name:". For "name:square" the part from position 5,
        // "square", is compared with the object's name.
        if (expected.rfind("name:", 0) == 0) {
            auto* named = static_cast<INamed*>(object);
            EXPECT_EQ(std::string(named->GetName()), expected.substr(5));
            delete named;
        } else {
            // The untyped pointer must be cast to the very interface that was requested; with
            // several base classes, another one may sit at a different address.
            auto* shape = static_cast<IShape*>(object);
            EXPECT_EQ("corners:" + std::to_string(shape->GetCorners()), expected);
            delete shape;
        }
    }
}

TEST_F(ObjectsFactoryTest, SecondRegistrationOfAPairIsRefusedAndTheFirstFactoryStays)
{
    EXPECT_FALSE(registry.Register(CSquare::ClassGUID, IShape::InterfaceGUID, TObjectFactory<CTriangle, IShape>::GetInstance()));
    auto* shape = static_cast<IShape*>(registry.Create(CSquare::ClassGUID, IShape::InterfaceGUID));
    ASSERT_NE(shape, nullptr);
    // The refused factory makes triangles, so 4 corners rather than 3 show that the first factory
    // is still in place.
    EXPECT_EQ(shape->GetCorners(), 4);
    delete shape;
}

TEST_F(ObjectsFactoryTest, NullFactoryIsNotRegistered)
{
    // This pair is not taken, so the null factory is the only reason left for the refusal.
    EXPECT_FALSE(registry.Register(CTriangle::ClassGUID, INamed::InterfaceGUID, nullptr));
    EXPECT_FALSE(registry.IsRegistered(CTriangle::ClassGUID, INamed::InterfaceGUID));
    EXPECT_EQ(registry.Create(CTriangle::ClassGUID, INamed::InterfaceGUID), nullptr);
}

TEST(ObjectsFactory, KeyIsClassDashInterfaceWithNothingElse)
{
    // "a-b" + "-" + "c" and "a" + "-" + "b-c" build the same key: the second registration is
    // a duplicate, and the walk splits the key where the first registration put its dash.
    CObjectsFactory registry;
    CNullFactory factory;
    EXPECT_TRUE(registry.Register("a-b", "c", &factory));
    EXPECT_FALSE(registry.Register("a", "b-c", &factory));
    EXPECT_TRUE(registry.IsRegistered("a", "b-c"));
    // The null result is ignored; the count rising to 1 shows that this pair reached the factory
    // registered as "a-b" and "c".
    registry.Create("a", "b-c");
    EXPECT_EQ(factory.created, 1);

    EXPECT_TRUE(registry.Register("x", "x", &factory));
    std::vector<std::pair<std::string, std::string>> visited;
    registry.VisitRegistrations([&](const char* classGUID, const char* interfaceGUID) {
        // Copies both texts into strings, so the comparison after the walk does not depend on how
        // long the registry's pointers stay valid.
        visited.emplace_back(classGUID, interfaceGUID);
    });
    std::sort(visited.begin(), visited.end());
    // Two entries for three registration attempts, the first still split as "a-b" and "c", not as
    // "a" and "b-c".
    const std::vector<std::pair<std::string, std::string>> expected = {{"a-b", "c"}, {"x", "x"}};
    EXPECT_EQ(visited, expected);
}

} // namespace

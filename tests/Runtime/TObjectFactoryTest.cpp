/*
 * Checks the factory that makes one class under one interface: which GUID texts it accepts, how it
 * takes an object back, and that each pairing has a single instance. CSquare::live goes up in the
 * constructor and down in the destructor, so the tests see a real destruction and not just a
 * return value. The count is static, so every object a test makes has to be gone before the next
 * test relies on it.
 */
#include "Runtime/TestShapes.h"
#include "Zorvik/Runtime/TObjectFactory.h"

#include <gtest/gtest.h>

using namespace Zorvik::Runtime;
using namespace ZorvikTests;

namespace {

using CSquareAsNamed = TObjectFactory<CSquare, INamed>;

// GUIDs are compared as exact text. The upper-case class row differs from CSquare::ClassGUID only
// in 4A5B and 4C6D, where the class has 4A5b and 4C6d, and that is enough for a refusal.
TEST(TObjectFactory, CreatesOnlyForItsOwnClassAndInterfaceText)
{
    struct {
        const char* shows;
        const char* classGUID;
        const char* interfaceGUID;
        bool creates;
    } const cases[] = {
        {"its own pair", CSquare::ClassGUID, INamed::InterfaceGUID, true},
        {"another class", CTriangle::ClassGUID, INamed::InterfaceGUID, false},
        {"another interface of the same class", CSquare::ClassGUID, IShape::InterfaceGUID, false},
        {"the class GUID in upper case", "{3C1D8E2F-4A5B-4C6D-9E7F-0A1B2C3D4E5F}", INamed::InterfaceGUID, false},
        {"the interface GUID in upper case", CSquare::ClassGUID, "{0B9D2C41-7E3A-4F6B-8A15-C2D3E4F5A6B7}", false},
        {"the class GUID without its closing brace", "{3C1D8E2F-4A5b-4C6d-9E7F-0A1B2C3D4E5F", INamed::InterfaceGUID, false},
        {"null texts", nullptr, nullptr, false},
    };
    IObjectFactory* factory = CSquareAsNamed::GetInstance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shows);
        void* object = factory->Create(c.classGUID, c.interfaceGUID);
        EXPECT_EQ(object != nullptr, c.creates);
        EXPECT_EQ(CSquare::live, c.creates ? 1 : 0);
        // The void pointer stands for the INamed part of the square, which is not its first base,
        // so it must be cast back to INamed and nothing else. For a refused row it is null and the
        // delete does nothing.
        delete static_cast<INamed*>(object);
        EXPECT_EQ(CSquare::live, 0);
    }
}

TEST(TObjectFactory, DeleteObjectChecksTheInterfaceFirst)
{
    auto* factory = dynamic_cast<CSquareAsNamed*>(CSquareAsNamed::GetInstance());
    ASSERT_NE(factory, nullptr);
    auto* named = static_cast<INamed*>(factory->Create(CSquare::ClassGUID, INamed::InterfaceGUID));
    ASSERT_NE(named, nullptr);

    // A refusal must leave the object alone, since the same pointer is deleted for real below.
    EXPECT_FALSE(factory->DeleteObject(IShape::InterfaceGUID, named));
    EXPECT_EQ(CSquare::live, 1);
    EXPECT_TRUE(factory->DeleteObject(INamed::InterfaceGUID, nullptr));
    EXPECT_TRUE(factory->DeleteObject(INamed::InterfaceGUID, named));
    EXPECT_EQ(CSquare::live, 0);
}

TEST(TObjectFactory, OneInstancePerClassAndInterface)
{
    EXPECT_EQ(CSquareAsNamed::GetInstance(), CSquareAsNamed::GetInstance());
    EXPECT_NE(static_cast<void*>(CSquareAsNamed::GetInstance()),
              static_cast<void*>(TObjectFactory<CSquare, IShape>::GetInstance()));
}

template <class V>
void ExpectNewZero()
{
    const char* guid = TClassGUID<V>::Value;
    EXPECT_STREQ(guid, TInterfaceGUID<V>::Value);
    IObjectFactory* factory = TObjectFactory<V, V>::GetInstance();
    auto* value = static_cast<V*>(factory->Create(guid, guid));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, V(0));
    auto* typed = dynamic_cast<TObjectFactory<V, V>*>(factory);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->DeleteObject(guid, value));
}

TEST(TObjectFactory, ValueTypesAreTheirOwnInterfaceAndStartAtZero)
{
    ExpectNewZero<char>();
    ExpectNewZero<float>();
    ExpectNewZero<double>();
}

} // namespace

/*
 * Checks how a dynamic object keeps interface implementations under GUID texts and who destroys
 * them. An implementation reaches the object inside an ownership holder, either directly or
 * through the refresh time shortcut, and is looked up again by GUID. Destructor counters in the
 * test's own variables show when an implementation dies, so they can be read after the object that
 * held it is gone.
 */
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Runtime/CDynamicObject.h"

#include <gtest/gtest.h>

using namespace Zorvik;
using Runtime::CDynamicObject;

namespace {

// The lower-case "a" in "49a3" matters: lookups compare letter case, and a test below asks for the
// same GUID with "49A3" and must get null.
constexpr char kRefreshTimeGUID[] = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
constexpr char kOtherGUID[] = "{5E3A1C2B-0D4F-4a6b-8C9D-7E6F5A4B3C2D}";

// An implementation that reports its destruction.
class CRefreshTime : public Core::IRefreshTime {
public:
    explicit CRefreshTime(int& destroyed) : m_destroyed(destroyed) {}
    ~CRefreshTime() override { ++m_destroyed; }
    void SetRefreshTime(int milliseconds) override { m_milliseconds = milliseconds; }
    int GetRefreshTime() const override { return m_milliseconds; }

private:
    int& m_destroyed;
    int m_milliseconds = 0;
};

Core::IVoid* OwnedHolder(Core::IRefreshTime* implementation)
{
    // The 1 makes the holder own the implementation, so destroying the holder destroys it too; a 0
    // leaves it alone.
    return new Core::TOwnership<Core::IRefreshTime>(implementation, 1);
}

TEST(CDynamicObject, RefusedHoldersAreDestroyedWithTheirImplementation)
{
    struct {
        const char* shows;
        const char* guid;
    } const cases[] = {
        {"a null GUID", nullptr},
        {"an empty GUID", ""},
        {"a GUID already offered", kOtherGUID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        int firstDestroyed = 0;
        int refusedDestroyed = 0;
        {
            CDynamicObject object;
            auto* first = new CRefreshTime(firstDestroyed);
            ASSERT_TRUE(object.AddInterface(OwnedHolder(first), kOtherGUID));
            EXPECT_FALSE(object.AddInterface(OwnedHolder(new CRefreshTime(refusedDestroyed)), c.guid));
            // Checked while the object is still alive: the refusal itself destroys the
            // implementation, not the object's later destruction.
            EXPECT_EQ(refusedDestroyed, 1);
            EXPECT_EQ(object.GetInterface(kOtherGUID), first) << "the first implementation stays";
            EXPECT_EQ(firstDestroyed, 0);
        }
        EXPECT_EQ(firstDestroyed, 1);
    }
    // With a null holder there is nothing to destroy, and the GUID must stay without an entry.
    CDynamicObject object;
    EXPECT_FALSE(object.AddInterface(nullptr, kOtherGUID));
    EXPECT_EQ(object.GetInterface(kOtherGUID), nullptr);
}

TEST(CDynamicObject, InterfacesAreFoundByTheirExactGUID)
{
    int destroyed = 0;
    // Lives on the stack, so every registration of it below has to be a non-owning one.
    CRefreshTime refresh(destroyed);
    CDynamicObject object;
    ASSERT_TRUE(object.AddRefreshTime(&refresh, false));
    const CDynamicObject& constObject = object;

    EXPECT_EQ(static_cast<Core::IRefreshTime*>(object.GetInterface(kRefreshTimeGUID)), &refresh);
    EXPECT_EQ(static_cast<const Core::IRefreshTime*>(constObject.GetInterface(kRefreshTimeGUID)), &refresh);
    EXPECT_EQ(object.GetInterface("{27D125AE-F5BF-49A3-BFC1-50C5E94910B9}"), nullptr) << "letter case differs";
    EXPECT_EQ(object.GetInterface(kOtherGUID), nullptr);
    EXPECT_EQ(object.GetInterface(nullptr), nullptr);
    EXPECT_EQ(constObject.GetInterface(nullptr), nullptr);
    EXPECT_FALSE(object.AddRefreshTime(&refresh, false)) << "offered once only";

    // GUIDs alike in their first characters, and short or empty texts, stay apart.
    const char* const alike[] = {"{27D125AE-F5BF-49a3-BFC1-50C5E94910B0}", "{27D125AE-F5BF-4", "{27D125AE", "x"};
    for (const char* guid : alike) {
        // Each text is first missing, then accepted, then found. The first one differs from the
        // registered GUID only in its last digit, 0 instead of 9, so comparing just a leading part
        // would report it as present.
        EXPECT_EQ(object.GetInterface(guid), nullptr) << guid;
        EXPECT_TRUE(object.AddInterface(new Core::TOwnership<Core::IRefreshTime>(&refresh, 0), guid)) << guid;
        EXPECT_EQ(object.GetInterface(guid), &refresh) << guid;
    }
    EXPECT_EQ(object.GetInterface(""), nullptr);
}

TEST(CDynamicObject, DestroysOwnedImplementationsOnly)
{
    int ownedDestroyed = 0;
    int sharedDestroyed = 0;
    // Declared outside the scope, so it outlives the object and a wrong deletion would show in its
    // counter.
    CRefreshTime shared(sharedDestroyed);
    {
        CDynamicObject object(2);
        EXPECT_TRUE(object.AddRefreshTime(&shared, false));
        EXPECT_TRUE(object.AddInterface(OwnedHolder(new CRefreshTime(ownedDestroyed)), kOtherGUID));
    }
    EXPECT_EQ(ownedDestroyed, 1);
    EXPECT_EQ(sharedDestroyed, 0);
}

} // namespace

#include "Zorvik/DataModel/Objects/CProductInfo.h"

#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

using Zorvik::DataModel::CObjectInfo;
using Zorvik::DataModel::Objects::CProductInfo;
using Zorvik::DataModel::Objects::IConstProductInfo;

namespace {

// A product description of its own kind, which can carry a short name.
class CShortNamedProduct : public CObjectInfo, public virtual IConstProductInfo
{
public:
    // Keeps the short name as a bare pointer and does not copy it, so the text must outlive the
    // object; the tests pass string literals. It must not be null, because GetShortName reads its
    // first character.
    CShortNamedProduct(const char* name, const char* shortName)
        : CObjectInfo(name, "comment", nullptr), m_shortName(shortName)
    {
    }
    const char* GetManufacturer() const override { return "maker"; }
    const char* GetShortName() const override { return *m_shortName != '\0' ? m_shortName : GetName(); }
    const char* GetVersion() const override { return "2.0"; }
    const char* GetCopyright() const override { return nullptr; }

private:
    const char* m_shortName;
};

} // namespace

TEST(CProductInfo, FiveTextConstructor)
{
    const CProductInfo info("maker", "Product", "1.2", nullptr, "about");
    EXPECT_STREQ(info.GetManufacturer(), "maker");
    EXPECT_STREQ(info.GetName(), "Product");
    EXPECT_STREQ(info.GetShortName(), "Product") << "without a short name the name stands in";
    EXPECT_STREQ(info.GetVersion(), "1.2");
    EXPECT_EQ(info.GetCopyright(), nullptr);
    EXPECT_STREQ(info.GetComment(), "about");
    EXPECT_EQ(info.GetMetadata(), nullptr);

    // Null is treated differently by field: manufacturer and name come back as empty texts, while
    // the version stays null. Callers have to check the version before using it as a string.
    const CProductInfo empty(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(empty.GetManufacturer(), "");
    EXPECT_STREQ(empty.GetShortName(), "");
    EXPECT_EQ(empty.GetVersion(), nullptr);
}

TEST(CProductInfo, CopyKeepsTheSourcesShortName)
{
    struct Case
    {
        const char* shows;
        const char* sourceShortName;
        const char* expected;
    };
    const Case cases[] = {
        {"a source with a short name gives that short name", "Short", "Short"},
        {"a source without short name gives its name, kept after a rename", "", "Source"},
    };
    for (const Case& c : cases)
    {
        const CShortNamedProduct source("Source", c.sourceShortName);
        // The copy asks the source for its short name once and keeps the answer. For a source
        // without one the answer is its name, "Source", which the copy then holds as a short name
        // of its own, so the rename below does not reach it.
        CProductInfo copy(source);
        copy.SetName("Renamed");
        EXPECT_STREQ(copy.GetShortName(), c.expected) << c.shows;
        EXPECT_STREQ(copy.GetManufacturer(), "maker") << c.shows;
        EXPECT_STREQ(copy.GetVersion(), "2.0") << c.shows;
        EXPECT_EQ(copy.GetCopyright(), nullptr) << c.shows;
        EXPECT_STREQ(copy.GetComment(), "comment") << c.shows;
    }
}

TEST(CProductInfo, VersionAndCopyrightSettersAlwaysNotify)
{
    CProductInfo info("maker", "Product", "1.0", "(c)", "");
    CNotificationCounter listener;
    info.GetChangedEvent()->AddListener(&listener);

    info.SetVersion(nullptr);
    EXPECT_EQ(info.GetVersion(), nullptr);
    info.SetCopyright("(c)");
    EXPECT_STREQ(info.GetCopyright(), "(c)");
    // Its own text: the copy must be taken before the old text is freed.
    info.SetCopyright(info.GetCopyright());
    EXPECT_STREQ(info.GetCopyright(), "(c)");
    // The second and third calls set the text that was already there and still count, so listeners
    // cannot take a notification as proof of a difference.
    EXPECT_EQ(listener.count, 3);

    info.GetChangedEvent()->RemoveListener(&listener);
}

namespace {

// Assigns a product without short name and counts the notifications.
int CountAssignNotifications(CProductInfo& target)
{
    // The empty short name makes GetShortName answer "Source", so name and short name arrive in
    // the target as the same text.
    const CShortNamedProduct source("Source", "");
    CNotificationCounter listener;
    target.GetChangedEvent()->AddListener(&listener);
    // The source is a description as well: the product's own assignment is chosen.
    target.Assign(static_cast<const IConstProductInfo&>(source));
    // The listener is local and the target lives on in the caller, so leaving it attached would
    // let a later change call a destroyed object.
    target.GetChangedEvent()->RemoveListener(&listener);

    EXPECT_STREQ(target.GetName(), "Source");
    EXPECT_STREQ(target.GetShortName(), "Source");
    EXPECT_STREQ(target.GetComment(), "comment");
    EXPECT_STREQ(target.GetManufacturer(), "maker");
    EXPECT_STREQ(target.GetVersion(), "2.0");
    EXPECT_EQ(target.GetCopyright(), nullptr);
    return listener.count;
}

} // namespace

// Comment, copyright, name, version and a last notification always come; the short
// name and the manufacturer notify only when they differ.
TEST(CProductInfo, AssignCopiesEverythingAndNotifiesEachStep)
{
    CProductInfo differing("other maker", "Other", "0.1", "(c)", "old comment");
    // Short name and manufacturer both differ here, which adds two notifications to the five that
    // come regardless: 5 + 2 = 7.
    EXPECT_EQ(CountAssignNotifications(differing), 7);

    // Built from a source whose short name is already "Source" and whose manufacturer is "maker",
    // so these two steps stay silent and five remain. The old name differs, which makes no
    // difference to the count.
    CProductInfo sameShortNameAndMaker(CShortNamedProduct("Old", "Source"));
    EXPECT_EQ(CountAssignNotifications(sameShortNameAndMaker), 5);
}

TEST(CProductInfo, AssigningItselfKeepsItsTexts)
{
    CProductInfo info("maker", "Product", "1.0", "(c)", "about");
    // Source and target texts are the same memory, so freeing an old text before reading the new
    // one would lose it.
    info.Assign(info);
    EXPECT_STREQ(info.GetVersion(), "1.0");
    EXPECT_STREQ(info.GetCopyright(), "(c)");
    EXPECT_STREQ(info.GetName(), "Product");
    EXPECT_STREQ(info.GetManufacturer(), "maker");
}

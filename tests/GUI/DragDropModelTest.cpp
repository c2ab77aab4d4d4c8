/*
 * Tests drag and drop without any widget: the choice of an operation, a source that gathers data
 * providers, a target that gathers data receivers, and the registry that finds both by position.
 * Simple providers and receivers stand at the two ends, and the data between them travels through
 * a clipboard. The tests that use a clipboard create a headless driver first and keep it until the
 * end.
 */
#include "GUIEventFakes.h"
#include "NotificationCounter.h"

#include "Zorvik/GUI/CDragDropRegistry.h"
#include "Zorvik/GUI/CDragDropSourceBase.h"
#include "Zorvik/GUI/CDragDropTargetBase.h"
#include "Zorvik/System/CClipboard.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik::GUI;

// Walks over its own copy of the type names, so it does not depend on the provider or receiver
// that built it. The pointers it hands out are valid only while the iterator lives.
class CTypesIterator : public Zorvik::Containers::IConstValueIterator<const char*> {
public:
    explicit CTypesIterator(std::vector<std::string> types) : m_types(std::move(types)) {}
    bool IsAtEnd() const override { return m_index >= m_types.size(); }
    void MoveToEnd() override { m_index = m_types.size(); }
    void MoveToBegin() override { m_index = 0; }
    void MoveNext() override { ++m_index; }
    // Has no bounds check: callers must ask IsAtEnd first.
    const char* GetValue() const override { return m_types[m_index].c_str(); }

private:
    std::vector<std::string> m_types;
    std::size_t m_index = 0;
};

// Takes ownership of the iterator and deletes it on return, which is why the names are copied into
// strings.
std::vector<std::string> ReadTypes(Zorvik::Containers::IConstValueIterator<const char*>* iterator)
{
    std::unique_ptr<Zorvik::Containers::IConstValueIterator<const char*>> owned(iterator);
    std::vector<std::string> types;
    for (owned->MoveToBegin(); !owned->IsAtEnd(); owned->MoveNext())
        types.emplace_back(owned->GetValue());
    return types;
}

class CTestProvider : public IClipboardDataProvider {
public:
    CTestProvider(std::vector<std::string> types, std::string data) : types(std::move(types)), data(std::move(data)) {}
    Zorvik::Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override
    {
        return new CTypesIterator(types);
    }
    bool SaveDataForType(Zorvik::System::IClipboard& clipboard, const char* type) const override
    {
        // Stores the same bytes for whatever type is asked for, without checking it against the
        // list. The length is passed explicitly, so readers must use the buffer's size and not
        // look for a terminator.
        return clipboard.SetData(data.data(), static_cast<int>(data.size()), type);
    }

    std::vector<std::string> types;
    std::string data;
};

class CTestReceiver : public IClipboardDataReceiver {
public:
    explicit CTestReceiver(std::string type, bool loads = true) : type(std::move(type)), loads(loads) {}
    Zorvik::Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override
    {
        return new CTypesIterator({type});
    }
    bool IsDataAvailable(Zorvik::System::IClipboard& clipboard) override
    {
        // Ties the receiver to what the clipboard holds at that moment, so a test switches
        // receivers on by adding data of their type.
        return clipboard.IsFormatAvailable(type.c_str());
    }
    bool LoadData(Zorvik::System::IClipboard&) override
    {
        // Counts the failed loads too, which lets a test tell a receiver that refused from one
        // that was not asked.
        ++loadCount;
        return loads;
    }

    std::string type;
    bool loads;
    int loadCount = 0;
};

TEST(DragDropModelTest, OperationFollowsModifiersThenMoveCopyLink)
{
    struct Case {
        std::set<EModifierKey> modifiers;
        int allowed;
        int expected;
    };
    // A modifier only expresses a preference: Control picks copy when it is allowed, but with only
    // move allowed the result is move. Alt picks link over move. Without modifiers the order is
    // move, copy, link, and an empty mask gives none whatever is held.
    const Case cases[] = {
        {{kModifierControl}, kDragDropCopy | kDragDropMove, kDragDropCopy},
        {{kModifierControl}, kDragDropMove, kDragDropMove},
        {{}, kDragDropCopy | kDragDropMove | kDragDropLink, kDragDropMove},
        {{}, kDragDropLink, kDragDropLink},
        {{kModifierAlt}, kDragDropLink | kDragDropMove, kDragDropLink},
        {{kModifierShift}, kDragDropCopy | kDragDropLink, kDragDropCopy},
        {{kModifierControl, kModifierAlt}, 0, kDragDropNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectDragDropOperation(CFakeMouseEvent(c.modifiers), c.allowed), c.expected) << c.allowed;
}

TEST(DragDropModelTest, SourceKeepsFirstProviderPerTypeAndRunsMoveCommandsOnlyForAllowedMove)
{
    Platform::Headless::CHeadlessDriver driver;
    CTestProvider first({"b", "a"}, "first");
    CTestProvider second({"a", "c"}, "second");
    CDragDropSourceBase source;
    EXPECT_TRUE(source.AddDataProvider(&first));
    // "a" already belongs to the first provider, but one new type is enough for the call to
    // succeed.
    EXPECT_TRUE(source.AddDataProvider(&second)) << "c is new";
    // A repeated provider brings no new type, so it is refused.
    EXPECT_FALSE(source.AddDataProvider(&first));
    // The types come out sorted, not in the order b, a, c in which they were added.
    EXPECT_EQ(ReadTypes(source.BuildSupportedTypesIterator()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(source.HasDataType("a"));
    EXPECT_FALSE(source.HasDataType("A"));

    Zorvik::System::CClipboard clipboard;
    ASSERT_TRUE(source.SaveDataForType(clipboard, "a"));
    std::unique_ptr<Zorvik::Core::IConstBuffer> saved(clipboard.GetData("a"));
    ASSERT_NE(saved, nullptr);
    // Both providers offer "a"; the content shows that the earlier one serves it.
    EXPECT_EQ(std::string(static_cast<const char*>(saved->GetData()), saved->GetSize()), "first");
    EXPECT_FALSE(source.SaveDataForType(clipboard, "d"));

    CNotificationCounter moved;
    CNotificationCounter dragging;
    source.AddMoveCommand(&moved);
    source.GetDraggingChangedEvent()->AddListener(&dragging);
    // Each round notifies the dragging event twice, at the begin and at the end, so two rounds
    // give the 4 checked below. The move command runs in the second round only.
    for (int operation : {kDragDropCopy, kDragDropMove}) {
        EXPECT_EQ(source.BeginDrag(CFakeMouseEvent()), kDragDropCopy | kDragDropMove);
        EXPECT_TRUE(source.IsDragging());
        // The false result does not mean the operation was ignored: it is stored, and
        // GetDragOperation returns it until EndDrag resets it.
        EXPECT_FALSE(source.OnFeedback(operation));
        EXPECT_EQ(source.GetDragOperation(), operation);
        source.EndDrag(operation);
        EXPECT_FALSE(source.IsDragging());
        EXPECT_EQ(source.GetDragOperation(), kDragDropNone);
    }
    EXPECT_EQ(moved.count, 1) << "only the move ran the command";
    EXPECT_EQ(dragging.count, 4);

    // The drag below ends with a move although only copy is allowed, so the count must stay at 1.
    // This keeps a source from removing data it never agreed to give away.
    source.SetAllowedOperations(kDragDropCopy);
    source.BeginDrag(CFakeMouseEvent());
    source.EndDrag(kDragDropMove);
    EXPECT_EQ(moved.count, 1) << "a move the source does not allow runs nothing";
}

TEST(DragDropModelTest, TargetNarrowsToReceiversWithDataAndDropLoadsIntoEach)
{
    Platform::Headless::CHeadlessDriver driver;
    CTestReceiver text("text", true);
    CTestReceiver alsoText("text", false);
    CTestReceiver image("image");
    CDragDropTargetBase target;
    // Two receivers share one type but allow different operations, and the third waits for a type
    // that never reaches the clipboard. This shows that operations are combined only from
    // receivers with data.
    target.AddDataReceiver(&text, kDragDropCopy);
    target.AddDataReceiver(&alsoText, kDragDropMove);
    target.AddDataReceiver(&image, kDragDropLink);
    EXPECT_EQ(ReadTypes(target.BuildSupportedTypesIterator()), (std::vector<std::string>{"image", "text"}));

    Zorvik::System::CClipboard clipboard;
    EXPECT_EQ(target.OnDragEnter(clipboard, CFakeMouseEvent(), 7), kDragDropNone) << "no data";
    EXPECT_FALSE(target.IsDropping());

    clipboard.SetData("x", 1, "text");
    // With "text" available, the first two receivers contribute copy and move, while the link of
    // the image receiver drops out. Move comes first without modifiers; Control below turns the
    // choice into copy.
    EXPECT_EQ(target.OnDragOver(clipboard, CFakeMouseEvent(), 7), kDragDropMove);
    EXPECT_TRUE(target.IsDropping());
    EXPECT_EQ(target.QueryDrop(clipboard, CFakeMouseEvent({kModifierControl}), 7), kDragDropCopy);
    // The operation given to a drop is taken as already decided: link comes back although no
    // receiver with data allows it. Both text receivers are asked to load, and one success is
    // enough, as alsoText returns false.
    EXPECT_EQ(target.OnDrop(clipboard, CFakeMouseEvent(), kDragDropLink), kDragDropLink)
        << "the drop's mask is not narrowed";
    EXPECT_EQ(text.loadCount, 1);
    EXPECT_EQ(alsoText.loadCount, 1);
    EXPECT_EQ(image.loadCount, 0);
    EXPECT_FALSE(target.IsDropping());
    EXPECT_EQ(target.GetDropOperation(), kDragDropNone);

    // Now both text receivers fail, so the drop reports none, and a source would not treat it as a
    // completed move.
    text.loads = false;
    EXPECT_EQ(target.OnDrop(clipboard, CFakeMouseEvent(), 7), kDragDropNone) << "nothing loaded";
}

TEST(DragDropModelTest, RegistryFindsTheLatestEnabledEntry)
{
    CDragDropSourceBase earlier;
    CDragDropSourceBase later;
    CDragDropTargetBase target;
    // Declared after the entries, so it is destroyed before the objects it refers to.
    CDragDropRegistry registry;
    registry.AddSource(&earlier);
    registry.AddSource(&later);
    registry.AddTarget(&target);
    EXPECT_FALSE(registry.AddSource(nullptr));
    const Zorvik::Core::C2DPoint point(3, 4);
    EXPECT_EQ(registry.FindSourceAt(point), &later);
    // A disabled entry stays registered but is skipped, so the search falls back to the one added
    // before it.
    later.Enable(false);
    EXPECT_EQ(registry.FindSourceAt(point), &earlier);
    target.Enable(false);
    EXPECT_EQ(registry.FindTargetAt(point), nullptr);
    target.Enable(true);
    EXPECT_EQ(registry.FindTargetAt(point), &target);
    EXPECT_TRUE(registry.RemoveSource(&earlier));
    EXPECT_FALSE(registry.RemoveSource(&earlier));
    // The later source is still registered, but it has been disabled since the check above, so
    // nothing is found.
    EXPECT_EQ(registry.FindSourceAt(point), nullptr);
    // The target is enabled at this point, so only the clearing can explain the null below.
    registry.Clear();
    EXPECT_EQ(registry.FindTargetAt(point), nullptr);
}

} // namespace

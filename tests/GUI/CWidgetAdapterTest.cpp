/*
 * Checks the adapters that let a window of a foreign class be used as a widget. Looking up the
 * widget of such a window creates an adapter, replaces the window's procedure and enters the
 * adapter in a registry shared by the process. The adapter goes when its window is destroyed, or
 * when the registry detaches what is left and gives the windows their procedures back. The fixture
 * registers a foreign window class for this and empties the registry after each test.
 */
#include "TestWidget.h"

#include "Zorvik/GUI/CObjectAdapterRegistry.h"
#include "Zorvik/GUI/CWidgetAdapter.h"
#include "Zorvik/GUI/CWidgetIterator.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik::GUI;

// A foreign window's own procedure: WM_USER destroys the window from inside its own message.
Platform::LRESULT ForeignProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                   Platform::LPARAM lParam)
{
    if (message == Platform::WM_USER) {
        Platform::DestroyWindow(hwnd);
        // A recognizable result: the test sees that it still comes back through the adapter after
        // the window is gone.
        return 5;
    }
    return Platform::DefWindowProc(hwnd, message, wParam, lParam);
}

class CWidgetAdapterTest : public ::testing::Test {
protected:
    CWidgetAdapterTest()
    {
        Platform::WNDCLASSEX record;
        record.cbSize = sizeof(record);
        record.lpfnWndProc = &ForeignProcedure;
        record.lpszClassName = "CWidgetAdapterTestForeign";
        Platform::RegisterClassEx(&record);
    }
    // The shared registry would otherwise carry adapters over into the next test. They are
    // detached while the window class is still registered and before the driver, a member, is
    // destroyed.
    ~CWidgetAdapterTest() override
    {
        CObjectAdapterRegistry::GetInstance().DetachAndDeleteAll();
        Platform::UnregisterClass("CWidgetAdapterTestForeign", nullptr);
    }

    Platform::HWND CreateForeign(Platform::HWND parent = nullptr)
    {
        return Platform::CreateWindowEx(0, "CWidgetAdapterTestForeign", "", parent != nullptr ? Platform::WS_CHILD : 0,
                                        0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    }

    Platform::Headless::CHeadlessDriver driver;
};

TEST_F(CWidgetAdapterTest, OneAdapterPerWindowUntilItsDestructionIsOver)
{
    Platform::HWND foreign = CreateForeign();
    // The first lookup adopts the window; the second has to find that adapter and not stack
    // another one on the window.
    IWidget* adapter = GetWidgetOfWindow(foreign);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(GetWidgetOfWindow(foreign), adapter) << "the same adapter the second time";
    EXPECT_EQ(GetWidgetOfWindow(nullptr), nullptr);

    // Both pointers are fetched while the adapter lives. After the message asAdapter serves only
    // as a key for Contains and must not be dereferenced.
    Zorvik::Core::IEventProvider* destroyEvent = adapter->GetDestroyEvent();
    IObjectAdapter* asAdapter = dynamic_cast<IObjectAdapter*>(adapter);
    EXPECT_TRUE(CObjectAdapterRegistry::GetInstance().Contains(asAdapter));
    int destroyed = 0;
    struct CCount : Zorvik::Core::ICommand {
        explicit CCount(int& count) : count(count) {}
        bool Execute() override { return ++count > 0; }
        int& count;
    } counter(destroyed);
    destroyEvent->AddListener(&counter);
    // The adapter's procedure is still on the call stack while the nested DestroyWindow runs, so
    // deleting the adapter has to wait until the outer message returns.
    EXPECT_EQ(Platform::SendMessage(foreign, Platform::WM_USER, 0, 0), 5)
        << "the adapter outlives the nested destruction (AddressSanitizer would object)";
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(Platform::IsWindow(foreign));
    EXPECT_FALSE(CObjectAdapterRegistry::GetInstance().Contains(asAdapter))
        << "deleted on the way out";
}

TEST_F(CWidgetAdapterTest, TheAdoptedWindowKeepsItsOwnInvokerMessage)
{
    Platform::HWND host = driver.CreateHostWindow(0, 0, 100, 100);
    IWidget* adapter = GetWidgetOfWindow(host);
    ASSERT_NE(adapter, nullptr);
    EXPECT_TRUE(adapter->GetThreadInvoker()->IsInvokerThread());
    int runs = 0;
    struct CRun : Zorvik::Core::ICommand {
        explicit CRun(int& runs) : runs(runs) {}
        bool Execute() override { return ++runs > 0; }
        int& runs;
    } command(runs);
    // Called on the invoker's own thread and with no pump afterwards, so the command must have run
    // by the time InvokeSync returns.
    EXPECT_TRUE(adapter->GetThreadInvoker()->InvokeSync(&command, false)) << "through the hidden window";
    EXPECT_EQ(runs, 1);
    Platform::DestroyWindow(host);
}

TEST_F(CWidgetAdapterTest, UnloadDetachesSurvivorsOldestFirstAndRestoresProcedures)
{
    Platform::HWND foreign = CreateForeign();
    ASSERT_NE(GetWidgetOfWindow(foreign), nullptr);
    // Adoption has put another procedure in place of the window's own; detaching must bring back
    // exactly the address registered with the class.
    EXPECT_NE(Platform::GetWindowLongPtr(foreign, Platform::GWLP_WNDPROC), reinterpret_cast<Platform::LONG_PTR>(&ForeignProcedure));
    CObjectAdapterRegistry::GetInstance().DetachAndDeleteAll();
    EXPECT_EQ(Platform::GetWindowLongPtr(foreign, Platform::GWLP_WNDPROC), reinterpret_cast<Platform::LONG_PTR>(&ForeignProcedure));
    EXPECT_TRUE(Platform::IsWindow(foreign)) << "given back, not destroyed";
    Platform::DestroyWindow(foreign);

    // The second half uses a registry of its own, filled with adapters that only write down what
    // happens to them. The list is declared outside the block because the registry's destructor
    // still writes to it.
    std::vector<std::string> order;
    class CRecordingAdapter : public IObjectAdapter {
    public:
        CRecordingAdapter(std::string name, std::vector<std::string>& order) : m_name(std::move(name)), m_order(order) {}
        ~CRecordingAdapter() override { m_order.push_back("delete " + m_name); }
        void Detach() override { m_order.push_back("detach " + m_name); }

    private:
        std::string m_name;
        std::vector<std::string>& m_order;
    };
    {
        CObjectAdapterRegistry registry;
        registry.Add(new CRecordingAdapter("first", order));
        auto* second = new CRecordingAdapter("second", order);
        registry.Add(second);
        // Adding the same adapter twice must not enter it twice, or it would be detached and
        // deleted a second time.
        registry.Add(second);
        registry.Add(new CRecordingAdapter("third", order));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"detach first", "delete first", "detach second", "delete second",
                                               "detach third", "delete third"}));
}

TEST_F(CWidgetAdapterTest, AdoptingIteratorVisitsForeignChildrenLowestFirst)
{
    // The class is registered for the parent and unregistered after the inner block, when the
    // parent and its iterators are gone.
    CTestWidget::RegisterClass();
    {
        CTestWidget parent;
        ASSERT_TRUE(parent.Create(nullptr, 0, 0, 50, 50, Platform::WS_VISIBLE));
        Platform::HWND lower = CreateForeign(parent.GetSystemObject());
        Platform::HWND upper = CreateForeign(parent.GetSystemObject());
        // Runs before the adopting iterator, while neither child has an adapter yet; the plain one
        // therefore finds no widget and is at its end at once.
        std::unique_ptr<Zorvik::Containers::IIterator<IWidget>> plain(parent.CreateChildrenIterator(false));
        plain->MoveToBegin();
        EXPECT_TRUE(plain->IsAtEnd()) << "foreign children only";
        std::unique_ptr<Zorvik::Containers::IIterator<IWidget>> adopting(parent.CreateChildrenIterator(true));
        std::vector<Platform::HWND> visited;
        for (adopting->MoveToBegin(); !adopting->IsAtEnd(); adopting->MoveNext())
            visited.push_back(adopting->GetItem()->GetSystemObject());
        // Comparing handles shows that the adapters stand for the real children, in the order in
        // which they were created.
        EXPECT_EQ(visited, (std::vector<Platform::HWND>{lower, upper}));
        parent.DestroySystemObject();
    }
    Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
}

} // namespace

/*
 * Drives the element handler by hand, and once through the parser, to check how it keeps track of
 * nested elements while a skin is built. Each element is framed by BeginElement and EndElement; in
 * between it pushes container, cell, text style or 3D levels, and its end closes only what it
 * pushed itself. Windows are not created on the way: opens are queued, and FinishBuild runs them
 * after the model passes and the post-open commands. The remaining tests cover snapshots for a
 * second handler, published states, parameter descriptions and action commands.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/CWindowRoot.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Zorvik/SkinEngine/UI/SkinUIElementCommands.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "SkinUI/CTestSkinWidget.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Zorvik::AppEngine::CSkinUIElementsHandler;

namespace {

// A native widget that creates a plain child window in its parent.
class CPlainWidget : public Zorvik::GUI::CWidget {
public:
    bool CreateInWidget(Zorvik::GUI::IWidget& parent) override { return CreateChildWindow(parent, true, false, 0); }
};

// Writes its id to a shared list on each run and returns a result chosen by the test, which makes
// both the order of commands and the effect of a failing one visible.
struct CCountedCommand : Zorvik::Core::TIReturnCommand<bool> {
    CCountedCommand(std::vector<int>& runs, int id, bool result) : runs(runs), id(id), result(result) {}
    bool Execute() override
    {
        runs.push_back(id);
        return result;
    }
    // A reference to the test's own list, so that list has to exist for as long as the command may
    // still run.
    std::vector<int>& runs;
    int id;
    bool result;
};

class CSkinUIElementsHandlerTest : public ::testing::Test {
protected:
    CSkinUIElementsHandlerTest()
    {
        // The window class has to be registered before a window of that class can be created, so
        // this comes before the Create call.
        CTestWidget::RegisterClass();
        parent.Create(nullptr, 0, 0, 200, 200, Platform::WS_VISIBLE);
    }
    ~CSkinUIElementsHandlerTest() override
    {
        // The order matters: the skin's data is cleared while the parent window still exists, then
        // the window is destroyed, and the class goes last because Win32 does not unregister a
        // class that still has windows.
        host.skinData.Clear();
        parent.DestroySystemObject();
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // A widget element: its open command, its container level and cell level.
    void StartWidget(CPlainWidget& widget)
    {
        // Marks where this element begins. The closing calls in EndWidget use that mark to tell
        // the element's own levels from those of the enclosing elements.
        handler.BeginElement();
        // Comes before PushContainer, while the current container is still the parent; after the
        // push the widget would be its own container.
        handler.OpenWidget(widget);
        // Keeps the enclosing window and makes the widget the innermost container. The empty
        // siblings record means that nothing has been placed inside it yet.
        handler.PushContainer({handler.GetCurrentContainer().window, &widget, nullptr, 0}, {});
        handler.PushCell(nullptr);
    }
    void EndWidget()
    {
        handler.CloseContainer();
        handler.CloseCell();
        // Comes last, since the two closing calls above still need the mark set by BeginElement.
        handler.EndElement();
    }
    // A layout element: only a cell level.
    void StartCell()
    {
        handler.BeginElement();
        handler.PushCell(nullptr);
    }
    void EndCell()
    {
        handler.CloseCell();
        handler.EndElement();
    }

    // Lists the native children in stacking order. GW_CHILD returns the topmost child and
    // GW_HWNDNEXT the one below it, so the front of the list is the top.
    std::vector<Platform::HWND> ChildrenTopFirst() const
    {
        std::vector<Platform::HWND> children;
        for (Platform::HWND child = Platform::GetWindow(parent.GetSystemObject(), Platform::GW_CHILD); child != nullptr;
             child = Platform::GetWindow(child, Platform::GW_HWNDNEXT))
            children.push_back(child);
        return children;
    }

    // Declared first and so destroyed last: the window calls of the other members and of the
    // destructor body need the driver to be there.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget parent;
    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AppEngine::CSkinParser parser{&log};
    CTestSkinWidget host;
    // Declared after the log, the parser and the host because it is built from references to them;
    // members are constructed in order of declaration and destroyed in reverse.
    CSkinUIElementsHandler handler{log, parser, host.skinData, &host};
};

TEST_F(CSkinUIElementsHandlerTest, NativeSiblingsStackInDocumentOrderThroughCellsAndLightContainers)
{
    // A window the host made before the skin opened stays above the skin's widgets.
    CTestWidget foreign;
    ASSERT_TRUE(foreign.Create(parent.GetSystemObject(), 0, 0, 10, 10));

    CPlainWidget first, second, inLight, last;
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget light(new Zorvik::Graphics::CColorDrawer({0, 0, 0}, false), true);
    // Ties the light widget to the parent. It has no native window of its own, so a native widget
    // placed inside it has to be created in the parent, as the last check confirms.
    light.SetAdapter(&parent, nullptr);

    handler.PushContainer({nullptr, &parent, nullptr, 0}, {});
    StartCell(); // a row
    StartCell();
    StartWidget(first);
    EndWidget();
    EndCell();
    StartCell();
    StartWidget(second);
    EndWidget();
    EndCell();
    // A light container keeps the native level of its parent.
    handler.BeginElement();
    // The copy still names the last native sibling, so inLight is stacked after second although it
    // sits in another container. Only the light sibling is cleared, as the new container holds no
    // light widget yet.
    CSkinUIElementsHandler::CSiblings inherited = handler.GetCurrentSiblings();
    inherited.lightWidget = nullptr;
    handler.PushContainer({nullptr, &parent, &light, 0}, inherited);
    handler.PushCell(nullptr);
    StartWidget(inLight);
    EndWidget();
    handler.CloseContainer();
    handler.CloseCell();
    handler.EndElement();
    StartWidget(last);
    EndWidget();
    EndCell();

    host.skinData.GetOpenList().SetActive(true);
    // Until here the widgets are only queued. Their windows are created by this call, which is why
    // the handles for the expected list are read after it.
    EXPECT_TRUE(handler.FinishBuild());
    // Within the skin, a later sibling lies above an earlier one, so the list from the top is
    // document order reversed: last, inLight, second, first.
    const std::vector<Platform::HWND> expected = {foreign.GetSystemObject(), last.GetSystemObject(),
                                                  inLight.GetSystemObject(), second.GetSystemObject(),
                                                  first.GetSystemObject()};
    EXPECT_EQ(ChildrenTopFirst(), expected);
    EXPECT_EQ(inLight.GetParent(), &parent);
}

TEST_F(CSkinUIElementsHandlerTest, AnEndAfterAFailedStartLeavesTheEnclosingLevelsAlone)
{
    CPlainWidget outer, sibling;
    handler.PushContainer({nullptr, &parent, nullptr, 0}, {});
    StartWidget(outer);
    handler.PushTextStyle(handler.GetCurrentTextStyle(), 90.0, 0x123456);

    // A widget element whose start failed before opening anything.
    handler.BeginElement();
    // Nothing was pushed since BeginElement, so the closing calls find nothing of this element.
    // Without that check they would take away the container and the text style of outer.
    EndWidget();
    EXPECT_EQ(handler.GetCurrentContainer().widget, &outer);
    EXPECT_EQ(handler.GetCurrentEscapement(), 90.0);
    EXPECT_EQ(handler.GetCurrentTextColor(), 0x123456);

    // A start that failed after its text style: the end takes the style only.
    handler.BeginElement();
    handler.PushTextStyle(handler.GetCurrentTextStyle(), 45.0, 0);
    // Only the style with 45 degrees belongs to this element. It is removed and the 90 degrees of
    // outer apply again, while the container level of outer stays.
    EndWidget();
    EXPECT_EQ(handler.GetCurrentContainer().widget, &outer);
    EXPECT_EQ(handler.GetCurrentEscapement(), 90.0);

    // The next sibling still lands in the enclosing widget.
    handler.BeginElement();
    // Opening a widget without pushing a container leaves the current container as it is, so outer
    // is still the innermost one afterwards.
    handler.OpenWidget(sibling);
    EXPECT_EQ(handler.GetCurrentContainer().widget, &outer);
    handler.EndElement();
    EndWidget();
    EXPECT_EQ(handler.GetCurrentContainer().widget, &parent);
    // Closing a container records its widget as the last sibling of the enclosing level, which is
    // what the next native widget there is stacked against.
    EXPECT_EQ(handler.GetCurrentSiblings().widget, &outer);
}

TEST_F(CSkinUIElementsHandlerTest, ASnapshotStartsUnrotatedAndItsFirstLevelMergesIntoItsRecord)
{
    CPlainWidget outer, inner;
    // The last field is 1 here so that the 0 found in the snapshot is a real reset and not just
    // the value it had before.
    handler.PushContainer({nullptr, &parent, nullptr, 1}, {});
    handler.PushTextStyle(handler.GetCurrentTextStyle(), 90.0, 0xFF0000);
    const CSkinUIElementsHandler::CHandlerState state = handler.GetHandlerState();
    // The rotation and the openGL field start again at 0, while the container and the text colour
    // are carried over: 90 becomes 0, but 0xFF0000 stays.
    EXPECT_EQ(state.escapement, 0.0);
    EXPECT_EQ(state.container.openGL, 0);
    EXPECT_EQ(state.container.widget, &parent);
    EXPECT_EQ(state.textColor, 0xFF0000);
    EXPECT_NE(state.textStyle.font, handler.GetCurrentTextStyle().font) << "the snapshot's font is a copy";

    // A second handler works on the same log, parser and skin data, but has its own levels, which
    // begin with the snapshot.
    CSkinUIElementsHandler item(log, parser, host.skinData, &host);
    item.SetHandlerState(state);
    EXPECT_EQ(item.GetCurrentContainer().widget, &parent);
    item.PushContainer({nullptr, &inner, nullptr, 0}, {});
    item.CloseContainer();
    // The level restored from the snapshot acts as the enclosing one: closing the first container
    // pushed on top of it leaves inner as its last sibling.
    EXPECT_EQ(item.GetCurrentSiblings().widget, &inner);
}

TEST_F(CSkinUIElementsHandlerTest, FinishRunsEveryPostOpenCommandOnceAndOpensTheSkin)
{
    std::vector<int> runs;
    handler.AddPostOpenCommand(new CCountedCommand(runs, 1, true));
    handler.AddPostOpenCommand(new CCountedCommand(runs, 2, false));
    handler.AddPostOpenCommand(new CCountedCommand(runs, 3, true));
    // Queued in the open list, so it runs after the post-open commands even though they are kept
    // separately: 1, 2, 3 and then 10.
    handler.GetCurrentOpenList()->AddCommand(new CCountedCommand(runs, 10, true));
    host.skinData.GetOpenList().SetActive(true);

    // Command 2 fails, and with it the whole build, but commands 3 and 10 still run. A failure is
    // remembered and does not cut the sequence short.
    EXPECT_FALSE(handler.FinishBuild());
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 3, 10}));
    // The model's build passes come first.
    const int count = log.GetMessageCount();
    ASSERT_GE(count, 2);
    EXPECT_STREQ(log.GetMessageAt(count - 2)->text.GetString(), "Executing Post Open Commands");
    EXPECT_STREQ(log.GetMessageAt(count - 1)->text.GetString(), "Building widgets...");
    EXPECT_EQ(log.GetMessageAt(count - 1)->severity, 2);

    // The second build adds only 20 to the list, which shows that the commands of the first build
    // were used up and are not run again.
    handler.GetModelFactory().AddLinkCommand(new CCountedCommand(runs, 20, false));
    EXPECT_FALSE(handler.FinishBuild()) << "a model that did not build fails the build";
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 3, 10, 20}));
}

TEST_F(CSkinUIElementsHandlerTest, ANestedBuildQueuesNoOpenCommands)
{
    CPlainWidget widget;
    // Set before OpenWidget, because a nested handler already leaves out the open command at that
    // point. The build still succeeds, and the widget ends up without a window.
    handler.SetNested(true);
    handler.PushContainer({nullptr, &parent, nullptr, 0}, {});
    handler.OpenWidget(widget);
    host.skinData.GetOpenList().SetActive(true);
    EXPECT_TRUE(handler.FinishBuild());
    EXPECT_EQ(widget.GetSystemObject(), nullptr);
}

TEST_F(CSkinUIElementsHandlerTest, ThePushedStateIsPublishedOnlyWhenTheSkinNamesIt)
{
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget button(new Zorvik::Graphics::CColorDrawer({0, 0, 0}, false), true);
    Zorvik::DataModel::GUIWidgets::CPushableWidgetState state(button);
    state.SetPushed(true);
    Zorvik::AppEngine::ISkinModel& model = host.skinData.GetModel();
    // Only names registered here get a parameter. The two calls below, one without an id and one
    // with an unused name, succeed without publishing anything.
    model.GetUsedNames()->AddName("k.pushed");

    Zorvik::Containers::CNamedAttributes attributes;
    EXPECT_TRUE(handler.ExposePushedProperty(state, attributes)) << "no id";
    attributes.SetAttribute("id", "other");
    EXPECT_TRUE(handler.ExposePushedProperty(state, attributes));
    EXPECT_EQ(model.GetObjects()->GetObject("other.pushed"), nullptr);

    attributes.SetAttribute("id", "k");
    ASSERT_TRUE(handler.ExposePushedProperty(state, attributes));
    Zorvik::DataModel::Objects::ICaptureParam* pushed = model.GetObjects()->GetParam("k.pushed", false);
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->GetInfo().GetType(), 0);
    // The default is the state at the moment of publishing; the button was pushed before, so it is
    // 1 and not 0.
    EXPECT_EQ(pushed->GetInfo().GetDefaultValue(), 1.0);
    EXPECT_EQ(pushed->GetValue(), 1.0);
    // Parameter and state are linked in both directions: writing 0 releases the button, and
    // pushing it again makes the parameter read 1.
    pushed->SetValue(0.0);
    EXPECT_FALSE(state.IsPushed());
    state.SetPushed(true);
    EXPECT_EQ(pushed->GetValue(), 1.0);
}

TEST_F(CSkinUIElementsHandlerTest, ParameterDescriptionsAreLookedUpByIdAndFailuresReported)
{
    Zorvik::AppEngine::ISkinModel& model = host.skinData.GetModel();
    model.GetObjects()->SetMessageLog(&log);
    Zorvik::DataModel::Objects::CParamInfo info;
    auto* described = new Zorvik::Runtime::CDynamicObject;
    // The description is found through the interface registered under its identifier, not through
    // the type of the object. Since info lives on the stack, the wrapper must not delete it.
    described->AddInterface(new Zorvik::Core::TOwnership<Zorvik::DataModel::Objects::IConstParamInfo>(&info, 0),
                            Zorvik::Runtime::TInterfaceGUID<Zorvik::DataModel::Objects::IConstParamInfo>::Value);
    ASSERT_TRUE(model.GetObjects()->AddObject("gain.info", described, true));
    // An object that exists but offers no parameter description, for the wrong-type case;
    // "missing" covers the name that does not exist at all.
    ASSERT_TRUE(model.AddString("title", new Zorvik::DataModel::Objects::CCaptureString("t"), nullptr, true));

    // The address of the original description comes back, so the caller looks at info itself and
    // not at a copy.
    EXPECT_EQ(handler.GetParamInfo("gain.info", true), &info);
    // With false as the second argument both kinds of failure stay silent, as the empty log below
    // confirms; with true each of them writes one error.
    EXPECT_EQ(handler.GetParamInfo("title", false), nullptr);
    EXPECT_EQ(handler.GetParamInfo("missing", false), nullptr);
    EXPECT_EQ(log.GetMessageCount(), 0);

    EXPECT_EQ(handler.GetParamInfo("title", true), nullptr);
    EXPECT_EQ(handler.GetParamInfo("missing", true), nullptr);
    ASSERT_EQ(log.GetMessageCount(), 2);
    EXPECT_STREQ(log.GetMessageAt(0)->text.GetString(), "title: Unknown parameter info identifier (wrong object type).");
    EXPECT_STREQ(log.GetMessageAt(1)->text.GetString(), "missing: Unknown identifier (object does not exist).");
    EXPECT_EQ(log.GetMessageCount(0), 2) << "errors";
    model.GetObjects()->SetMessageLog(nullptr);
}

// A top-level window that is never created: only its kind counts.
class CFrame : public Zorvik::GUI::CWindowRoot {
public:
    void CallDefaultWindowProc(Zorvik::GUI::INativeEvent& event) override { event.SetResult(0); }
    Zorvik::System::ITimerProvider* GetTimerProvider() override { return nullptr; }
    Zorvik::System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
    Zorvik::GUI::IWidget* GetContent() override { return nullptr; }
    void SetContent(Zorvik::GUI::IWidget*, bool) override {}
    void SetOwner(Platform::HWND) override {}
    void RunModal(bool) override {}
    void EndModal() override {}
    void SetModal(bool) override {}
};

// A window that tells in which kind of parent it was created.
struct CRecordingWindow : Zorvik::GUI::IChildCreate {
    bool CreateInWindow(Zorvik::GUI::IWindow&) override { return Record("window"); }
    bool CreateInWidget(Zorvik::GUI::IWidget&) override { return Record("widget"); }
    bool CreateInLightWidget(Zorvik::GUI::ILightWidget&) override { return Record("light widget"); }
    // Returns true for each kind of parent, so that the build fails only if the handler itself
    // reports a failure.
    bool Record(const char* kind)
    {
        created.push_back(kind);
        return true;
    }
    std::vector<std::string> created;
};

TEST_F(CSkinUIElementsHandlerTest, AWindowOpensInTheInnermostKindOfItsContainer)
{
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget light(new Zorvik::Graphics::CColorDrawer({0, 0, 0}, false), true);
    CFrame frameWindow;
    Zorvik::GUI::IWindow* frame = &frameWindow;
    CRecordingWindow window;
    // Four calls are made but only three creations are expected: this one has no parent and is
    // dropped without failing the build.
    handler.OpenWindow(window); // no container: nothing to open in
    handler.PushContainer({frame, nullptr, nullptr, 0}, {});
    handler.OpenWindow(window);
    // Each level keeps the outer fields filled in, so the choice has to go by rank: a light widget
    // comes before a widget, and a widget before a window.
    handler.PushContainer({frame, &parent, nullptr, 0}, {});
    handler.OpenWindow(window);
    handler.PushContainer({frame, &parent, &light, 0}, {});
    handler.OpenWindow(window);
    host.skinData.GetOpenList().SetActive(true);
    EXPECT_TRUE(handler.FinishBuild());
    EXPECT_EQ(window.created, (std::vector<std::string>{"window", "widget", "light widget"}));
}

// Elements of a test skin: "W" opens a widget level named by its id, "FAIL" fails before
// opening anything; each start writes its id and the id of the widget it lands in.
class CTestElements {
public:
    explicit CTestElements(CSkinUIElementsHandler& handler) : m_handler(handler) {}

    // Stands in for a real element start. It pushes levels but queues no open command, so the test
    // needs no native windows.
    bool StartWidget(const Zorvik::Containers::IConstNamedAttributes& attributes)
    {
        const std::string id = attributes.GetAttribute("id");
        // Has to come before the push, while the current container is still the one this element
        // lands in.
        Record(id);
        // Creates the widget on first use of the id. The handler keeps its address, which stays
        // valid because a std::map does not move its entries when others are added.
        CPlainWidget& widget = widgets[id];
        m_handler.PushContainer({nullptr, &widget, nullptr, 0}, {});
        m_handler.PushCell(nullptr);
        return true;
    }
    bool StartFailing(const Zorvik::Containers::IConstNamedAttributes&)
    {
        Record("fail");
        return false;
    }

    std::map<std::string, CPlainWidget> widgets;
    std::vector<std::string> placed;

private:
    void Record(const std::string& id)
    {
        // Stays "root" if no widget in the map is the current container, as on the outermost
        // level, where the container's widget is null.
        std::string parent = "root";
        for (auto& entry : widgets)
            if (&entry.second == m_handler.GetCurrentContainer().widget)
                parent = entry.first;
        placed.push_back(id + " in " + parent);
    }

    CSkinUIElementsHandler& m_handler;
};

TEST_F(CSkinUIElementsHandlerTest, ElementEndsCloseOnlyWhatTheirStartOpened)
{
    using Zorvik::AppEngine::EElementEnd;
    CTestElements elements(handler);
    // The last argument decides what the end of the element closes. FAIL uses the same end as W
    // although its start pushes nothing, so its end must not close levels of the enclosing W.
    Zorvik::AppEngine::RegisterElementCommands(parser, handler, "W", elements, &CTestElements::StartWidget,
                                               EElementEnd::kWidget);
    Zorvik::AppEngine::RegisterElementCommands(parser, handler, "FAIL", elements, &CTestElements::StartFailing,
                                               EElementEnd::kWidget);
    Zorvik::AppEngine::RegisterElementCommands(parser, handler, "TIP", elements, &CTestElements::StartFailing,
                                               EElementEnd::kNone);
    // Failing starts make the parse return false, yet it goes on with children and following
    // siblings, so each element is still recorded.
    EXPECT_FALSE(parser.ParseText(R"(<SKIN>
        <W id="outer"><FAIL/><TIP/><W id="inner"><FAIL><W id="deep"/></FAIL></W><W id="second"/></W>
        <W id="next"/>
    </SKIN>)"));
    // deep lies inside a failed element and so lands in inner, the nearest level that was opened.
    // second comes after the end of inner and lands in outer again.
    const std::vector<std::string> expected = {"outer in root", "fail in outer", "fail in outer", "inner in outer",
                                               "fail in inner", "deep in inner", "second in outer", "next in root"};
    EXPECT_EQ(elements.placed, expected);
    EXPECT_EQ(handler.GetCurrentContainer().widget, nullptr) << "every level closed";
}


TEST_F(CSkinUIElementsHandlerTest, AnActionCommandHandsItsActionToTheSkinWidgetAndMayOwnIt)
{
    // The override would hide the other overloads of the same name, and the using-declaration
    // keeps them visible.
    struct CRecordingHost : CTestSkinWidget {
        using CTestSkinWidget::SetRightClickAction;
        void SetRightClickAction(Zorvik::DataModel::Objects::IConstAction* action) override { given = action; }
        Zorvik::DataModel::Objects::IConstAction* given = nullptr;
    } widget;
    using Method = void (Zorvik::AppEngine::ISkinWidget::*)(Zorvik::DataModel::Objects::IConstAction*);
    // The name is overloaded, so the type of the pointer picks the version. Calling through the
    // pointer still dispatches virtually and reaches the override in CRecordingHost.
    const Method method = &Zorvik::AppEngine::ISkinWidget::SetRightClickAction;
    int deleted = 0;
    // Counts its destruction in a variable outside the object, which can still be read once the
    // action is gone.
    struct CCountedAction : Zorvik::DataModel::Objects::CAction {
        explicit CCountedAction(int& deleted) : deleted(deleted) {}
        ~CCountedAction() override { ++deleted; }
        int& deleted;
    };
    auto* action = new CCountedAction(deleted);
    {
        // With true the command owns the action and deletes it along with itself at the end of
        // this block, which gives the count of 1 below.
        std::unique_ptr<Zorvik::Core::ICommand> command(
            CSkinUIElementsHandler::MakeActionCommand(widget, method, action, true));
        EXPECT_EQ(widget.given, nullptr) << "nothing runs before the command";
        EXPECT_TRUE(command->Execute());
        EXPECT_EQ(widget.given, action);
        // Cleared before the block ends, because the action it points to is deleted together with
        // the command.
        widget.given = nullptr;
    }
    EXPECT_EQ(deleted, 1);
    // This action lives on the stack, so it has to be passed with false. The temporary command is
    // gone after the statement, and the count staying at 1 shows that it left the action alone.
    CCountedAction kept(deleted);
    std::unique_ptr<Zorvik::Core::ICommand>(CSkinUIElementsHandler::MakeActionCommand(widget, method, &kept, false))->Execute();
    EXPECT_EQ(widget.given, &kept);
    EXPECT_EQ(deleted, 1);
}

TEST_F(CSkinUIElementsHandlerTest, ThreeDContainersNestAndEachEndRestoresTheEnclosingOne)
{
    using Zorvik::AppEngine::CloseElement;
    using Zorvik::AppEngine::EElementEnd;
    using Zorvik::GUI::OpenGL::I3DObject;
    // Identities only: the handler keeps the containers and never uses them.
    int scene = 0, object = 0, inner = 0;
    auto* const sceneRoot = reinterpret_cast<I3DObject*>(&scene);
    auto* const objectNode = reinterpret_cast<I3DObject*>(&object);
    auto* const innerNode = reinterpret_cast<I3DObject*>(&inner);

    handler.BeginElement(); // the view
    handler.Push3DContainer(sceneRoot);
    handler.BeginElement(); // an object in it
    handler.Push3DContainer(objectNode);
    handler.BeginElement(); // an object whose start failed before pushing
    // This element pushed no container of its own, so its end must leave objectNode, which belongs
    // to the enclosing element, in place.
    CloseElement(handler, EElementEnd::k3DObject);
    handler.EndElement();
    EXPECT_EQ(handler.GetCurrent3DContainer(), objectNode);
    // A collection item started here adds its objects to the same container.
    CSkinUIElementsHandler item(log, parser, host.skinData, &host);
    item.SetHandlerState(handler.GetHandlerState());
    EXPECT_EQ(item.GetCurrent3DContainer(), objectNode);
    item.Push3DContainer(innerNode);
    // The container from the snapshot is the lowest level of the new handler: closing innerNode
    // leads back to objectNode, and handler itself is not affected.
    item.Close3DContainer();
    EXPECT_EQ(item.GetCurrent3DContainer(), objectNode);

    CloseElement(handler, EElementEnd::k3DObject);
    handler.EndElement();
    EXPECT_EQ(handler.GetCurrent3DContainer(), sceneRoot);
    // The end of a view closes a level in the same way as the end of an object. sceneRoot was the
    // outermost one, so the current container is null afterwards.
    CloseElement(handler, EElementEnd::k3DView);
    handler.EndElement();
    EXPECT_EQ(handler.GetCurrent3DContainer(), nullptr);
    handler.Close3DContainer();
    EXPECT_EQ(handler.GetCurrent3DContainer(), nullptr) << "an empty stack pops nothing";
}

} // namespace

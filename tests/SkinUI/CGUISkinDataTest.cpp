/*
 * Pins down how the skin data merges the gestures of its controls, combines its loaded flag with a
 * parent's, runs its open commands and takes itself apart. The recording types append to one
 * shared CTeardownLog when they are closed, detached, run or deleted, so a single string shows the
 * order across all of them. The log has to outlive whatever writes to it and is therefore declared
 * first. Recording objects made with new are deleted by the skin; those on the stack are not.
 */
#include "Zorvik/Core/CCapture.h"
#include "Zorvik/GUI/ISystemObject.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Layout/CGroupLayoutCell.h"
#include "Zorvik/Layout/ITableLayoutRow.h"
#include "Zorvik/SkinEngine/UI/CGUISkinData.h"

#include "EventLog.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik::AppEngine;
using Zorvik::Core::CCapture;

namespace {

// Everything the skin data does to what it holds, in order.
struct CTeardownLog {
    void Add(const char* what)
    {
        // Separates from the second entry on, so clearing text starts a new list without a leading
        // comma.
        text += text.empty() ? "" : ", ";
        text += what;
    }
    std::string text;
};

struct CRecordingObject : Zorvik::GUI::ISystemObjectDestroy {
    explicit CRecordingObject(CTeardownLog& log) : log(log) {}
    ~CRecordingObject() override { log.Add("delete object"); }
    void DestroySystemObject() override { log.Add("close object"); }
    CTeardownLog& log;
};

struct CRecordingCell : Zorvik::Layout::CGroupLayoutCell {
    explicit CRecordingCell(CTeardownLog& log) : CGroupLayoutCell(0, 0, 0, 0, 0, Zorvik::Layout::kLayoutVertical), log(log) {}
    ~CRecordingCell() override { log.Add("delete cell"); }
    void EnableLayout(bool enable, bool update) override
    {
        // Logs off only when both flags are false; asking for either counts as on.
        log.Add(enable || update ? "layout on" : "layout off");
        CGroupLayoutCell::EnableLayout(enable, update);
    }
    void RemoveFromParent() override
    {
        log.Add("detach cell");
        CGroupLayoutCell::RemoveFromParent();
    }
    CTeardownLog& log;
};

struct CRecordingLightWidget : Zorvik::GUI::LightWidgets::CGraphicsLightWidget {
    explicit CRecordingLightWidget(CTeardownLog& log)
        : CGraphicsLightWidget(new Zorvik::Graphics::C2DEmptyGraphics(true, false), true), log(log)
    {
    }
    ~CRecordingLightWidget() override { log.Add("delete light widget"); }
    // Logs the moment the widget leaves its parent (the tree may call back into this).
    void SetParent(Zorvik::GUI::ILightWidget* parent, bool owned, Zorvik::GUI::ILightWidget* sibling) override
    {
        // outer is true for the first call in a nest. A nested call finds inSetParent true, gets
        // outer false and sets the flag to true again; the first call ends with !true and clears
        // it. So one detach is logged once, after the base class has finished.
        const bool outer = !inSetParent;
        const bool hadParent = GetParent() != nullptr;
        inSetParent = true;
        CGraphicsLightWidget::SetParent(parent, owned, sibling);
        inSetParent = !outer;
        if (outer && hadParent && GetParent() == nullptr)
            log.Add("detach light widget");
    }
    CTeardownLog& log;
    bool inSetParent = false;
};

struct CRecordingModelObject : Zorvik::Core::IDestroy {
    explicit CRecordingModelObject(CTeardownLog& log) : log(log) {}
    ~CRecordingModelObject() override { log.Add("delete model object"); }
    CTeardownLog& log;
};

struct CRecordingRow : Zorvik::Layout::ITableLayoutRow {
    explicit CRecordingRow(CTeardownLog& log) : log(log) {}
    void Remove() override { log.Add("remove row"); }
    CTeardownLog& log;
};

struct CRecordingCommand : Zorvik::Core::ICommand {
    // destroyed stays null for commands on the stack, so their destruction writes nothing. Both
    // texts are kept as pointers and must live as long as the command.
    CRecordingCommand(CTeardownLog& log, const char* run, const char* destroyed = nullptr)
        : log(log), run(run), destroyed(destroyed)
    {
    }
    ~CRecordingCommand() override
    {
        if (destroyed != nullptr)
            log.Add(destroyed);
    }
    bool Execute() override
    {
        log.Add(run);
        return true;
    }
    CTeardownLog& log;
    const char* run;
    const char* destroyed;
};

struct CLoggingOpenCommand : Zorvik::Core::TIReturnCommand<bool> {
    explicit CLoggingOpenCommand(CTeardownLog& log) : log(log) {}
    ~CLoggingOpenCommand() override { log.Add("delete open command"); }
    bool Execute() override
    {
        log.Add("open");
        return true;
    }
    CTeardownLog& log;
};

TEST(CGUISkinData, CountsTheGesturesOfItsControlsAsOne)
{
    CCapture knob;
    CCapture slider;
    CGUISkinData skin;
    CEventLog log;
    log.Listen(skin.GetBeginCaptureEvent(), "begin");
    log.Listen(skin.GetEndCaptureEvent(), "end");
    skin.AddCapture(&knob);
    skin.AddCapture(&slider);

    // The count goes 1, 2, 1, 0: begin is announced on reaching 1 and end on reaching 0, so the
    // skin is still captured after the knob lets go.
    knob.BeginCapture();
    slider.BeginCapture();
    knob.EndCapture();
    EXPECT_TRUE(skin.IsCaptured());
    slider.EndCapture();
    EXPECT_EQ(log.Take(), "begin end");

    slider.BeginCapture();
    knob.BeginCapture();
    slider.EndCapture();
    knob.EndCapture();
    EXPECT_EQ(log.Take(), "begin end") << "in either order";

    // The surplus end must not take the count below 0, or the next begin would only bring it back
    // to 0 and go unannounced.
    skin.EndCapture();
    EXPECT_EQ(log.Take(), "") << "an end without a begin";
    EXPECT_FALSE(skin.IsCaptured());

    skin.RemoveCapture(&knob);
    knob.BeginCapture();
    EXPECT_EQ(log.Take(), "") << "a removed capture no longer counts";
}

TEST(CGUISkinData, AChildSkinFollowsItsParentsLoadedStateWhileItsOwnFlagIsSet)
{
    CGUISkinData parent;
    CGUISkinData loadedChild(nullptr, nullptr, &parent);
    CGUISkinData idleChild(nullptr, nullptr, &parent);
    CEventLog log;
    log.Listen(parent.GetLoadedChangedEvent(), "parent");
    log.Listen(loadedChild.GetLoadedChangedEvent(), "loaded-child");
    log.Listen(idleChild.GetLoadedChangedEvent(), "idle-child");

    // A child counts as loaded when its own flag and its parent's state are both true, so setting
    // the flag alone announces nothing.
    loadedChild.SetLoaded(true);
    EXPECT_FALSE(loadedChild.IsLoaded()) << "the parent is not loaded";
    EXPECT_EQ(log.Take(), "");
    // idleChild's own flag is false, so its state doesn't change with the parent's and no event
    // follows.
    parent.SetLoaded(true);
    EXPECT_TRUE(loadedChild.IsLoaded());
    // The children listen to the parent from their construction on, before the log does.
    EXPECT_EQ(log.Take(), "loaded-child parent");
    parent.SetLoaded(false);
    EXPECT_EQ(log.Take(), "loaded-child parent");
    parent.SetLoaded(false);
    EXPECT_EQ(log.Take(), "");
}

TEST(CGUISkinData, OpensItsListAloneOrInsideTheEnclosingOne)
{
    CTeardownLog opened;
    CGUISkinData alone;
    alone.GetOpenList().AddCommand(new CLoggingOpenCommand(opened));
    alone.GetOpenList().SetActive(false);
    alone.Open(nullptr);
    EXPECT_EQ(opened.text, "") << "an inactive list does nothing";
    alone.GetOpenList().SetActive(true);
    alone.Open(nullptr);
    EXPECT_EQ(opened.text, "open");

    CWidgetOpenList enclosing;
    enclosing.SetActive(false);
    CGUISkinData child;
    child.GetOpenList().AddCommand(new CLoggingOpenCommand(opened));
    // Inside an enclosing list Open runs nothing itself: the child's command waits until enclosing
    // is executed below.
    child.Open(&enclosing);
    EXPECT_FALSE(child.GetOpenList().IsActive()) << "it takes over the enclosing list's state";
    enclosing.SetActive(true);
    EXPECT_TRUE(enclosing.Execute());
    EXPECT_EQ(opened.text, "open, open");

    // Deletes the child's command and takes its list out of enclosing, which would otherwise still
    // lead to a deleted command.
    child.Disconnect();
    EXPECT_EQ(opened.text, "open, open, delete open command");
    enclosing.Reset();
    EXPECT_TRUE(enclosing.Execute()) << "the child's list left the enclosing one";
}

TEST(CGUISkinData, ClearClosesDisconnectsAndDeletesInOrder)
{
    CTeardownLog log;
    CRecordingRow row(log);
    CRecordingCommand childClose(log, "close child");
    CRecordingCommand unloaded(log, "unloaded");
    CCapture control;
    // Gives subSkin a parent to be detached from. host isn't its owner, since the skin deletes it.
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget host(new Zorvik::Graphics::C2DEmptyGraphics(true, false), true);
    CGUISkinData skin;
    auto* subSkin = new CRecordingLightWidget(log);
    subSkin->SetParent(&host, false, nullptr);
    skin.AddLightWidget(subSkin);
    skin.AddNativeObject(new CRecordingObject(log));
    skin.AddRootLayoutCell(new CRecordingCell(log));
    skin.AddRootTableRow(&row);
    skin.AddCloseCommand(&childClose);
    skin.AddDisconnectCommand(new CRecordingCommand(log, "disconnect", "delete disconnect"));
    skin.AddCapture(&control);
    skin.GetOpenList().AddCommand(new CLoggingOpenCommand(log));
    skin.SetScale(2.0);
    skin.SetRefreshPriority(1);
    skin.SetLoaded(true);
    // Added after SetLoaded(true), as the model listener is after Enable(true), so that both
    // record just the change Clear makes.
    skin.GetLoadedChangedEvent()->AddListener(&unloaded);
    CRecordingCommand modelDisabled(log, "model disabled");
    skin.GetModel().AddOwnedObject(new CRecordingModelObject(log));
    skin.GetModel().Enable(true);
    skin.GetModel().GetEnableChangedEvent()->AddListener(&modelDisabled);
    log.text.clear();

    // Closing comes first, then the model and the loaded state are switched off, then layout stops
    // before the cell and the light widget are detached. The cell, the native object and the light
    // widget are deleted towards the end, when they are already closed or detached.
    skin.Clear();
    EXPECT_EQ(log.text, "close object, close child, delete open command, model disabled, unloaded, layout off, "
                        "detach cell, detach light widget, disconnect, delete disconnect, delete model object, "
                        "delete cell, remove row, delete object, delete light widget");
    control.BeginCapture();
    EXPECT_FALSE(skin.IsCaptured()) << "the controls are left";
    // Settings of the skin, unlike its contents, survive Clear.
    EXPECT_EQ(skin.GetScale(), 2.0);
    EXPECT_EQ(skin.GetRefreshPriority(), 1);

    // A child skin leaves its parent's close commands when it goes with the first clear.
    skin.RemoveCloseCommand(&childClose);
    log.text.clear();
    skin.Clear();
    EXPECT_EQ(log.text, "") << "a second clear finds every list empty";
    // modelDisabled is declared after skin and destroyed before it, so it can't stay on the event.
    skin.GetLoadedChangedEvent()->RemoveListener(&unloaded);
    skin.GetModel().GetEnableChangedEvent()->RemoveListener(&modelDisabled);
}

TEST(CGUISkinData, AChildSkinClosesWithItsParentAndLeavesIt)
{
    CTeardownLog log;
    CGUISkinData parent;
    auto* child = new CGUISkinData(nullptr, nullptr, &parent);
    child->AddNativeObject(new CRecordingObject(log));
    // Close reaches the child's native object but deletes nothing; that is left to the delete
    // below.
    parent.Close();
    EXPECT_EQ(log.text, "close object");
    delete child;
    log.text.clear();
    parent.Close();
    EXPECT_EQ(log.text, "") << "the deleted child left the parent's close commands";
}

} // namespace

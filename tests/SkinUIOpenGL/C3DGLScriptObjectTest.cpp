/*
 * Checks the 3-D object that runs a command as its drawing and then draws its children. Recorders
 * append their names to one shared list, which shows both the order and the number of calls; the
 * last test counts change notifications instead.
 */
#include "Zorvik/SkinEngine/UI/OpenGL/C3DGLScriptObject.h"

#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zorvik::GUI::OpenGL::C3DObjectBase;

// Writes its name in the drawing order: the render script, or a nested object.
struct CRecorder : Zorvik::Core::ICommand {
    CRecorder(std::vector<std::string>& drawn, std::string name) : drawn(drawn), name(std::move(name)) {}
    bool Execute() override
    {
        drawn.push_back(name);
        return true;
    }
    // A reference, so the list must outlive each recorder that writes to it.
    std::vector<std::string>& drawn;
    std::string name;
};

class CNestedObject : public C3DObjectBase {
public:
    explicit CNestedObject(std::vector<std::string>& drawn) : m_record(drawn, "nested") {}

protected:
    void DrawObject() override { m_record.Execute(); }

private:
    CRecorder m_record;
};

TEST(C3DGLScriptObject, RunsItsScriptOncePerDrawThenItsNestedObjectsUntilDisconnected)
{
    std::vector<std::string> drawn;
    CRecorder script(drawn, "script");
    C3DGLScriptObject object(&script);
    object.AddChild(new CNestedObject(drawn), nullptr);

    object.Draw();
    object.Draw();
    EXPECT_EQ(drawn, (std::vector<std::string>{"script", "nested", "script", "nested"}));

    drawn.clear();
    // After this the object no longer calls the script, though the pointer it was given is still
    // valid here.
    object.Disconnect();
    object.Draw();
    EXPECT_EQ(drawn, std::vector<std::string>{"nested"}) << "the script may be gone; the nested objects are not";
}

TEST(C3DGLScriptObject, AHiddenObjectAsksForNoRepaint)
{
    C3DGLScriptObject object(nullptr);
    CNotificationCounter told;
    object.GetChangedEvent()->AddListener(&told);
    object.Invalidate();
    object.SetOpacity(0.5f);
    EXPECT_EQ(told.count, 2);

    object.SetVisible(false);
    // Hiding may itself notify, so the count starts again after it.
    told.count = 0;
    object.Invalidate();
    object.SetOpacity(0.25f);
    EXPECT_EQ(told.count, 0);
    // The opacity is stored all the same, only without a notification.
    EXPECT_FLOAT_EQ(object.GetOpacity(), 0.25f);
    // The counter is declared after the object and so is destroyed first; it has to leave the
    // event before that.
    object.GetChangedEvent()->RemoveListener(&told);
}

} // namespace

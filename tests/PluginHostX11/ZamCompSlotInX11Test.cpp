// ZamComp in a slot of a skin in the host's window, where installed: a knob dragged in its own
// editor is one undo step of the enclosing plug-in.
// The framework's headers first: Xlib's macros must not reach them.
#include <gtest/gtest.h>

#include "PluginHost/LoadPluginActionFixture.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Math/MathStreams.h"
#include "Zorvik/GUI/IWidget.h"

#include "PlatformX11/HostedEditorPane.h"
#include "PlatformX11/X11TestHost.h"


#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using X11Tests::PumpUntil;

// Runs the layer's messages (the editor's idle time among them) for a while.
void PumpFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    PumpUntil([&] { return std::chrono::steady_clock::now() > end; });
}

const char* const kZamComp = "/usr/lib/vst/ZamComp-vst.so";

Platform::Vst2::AEffect* EffectOf(Zorvik::Audio::VSTHost::CVSTPluginPropertyValue& value)
{
    auto* adapter = value.GetPlugin() != nullptr
                        ? dynamic_cast<Zorvik::Audio::VSTHost::CVSTPluginAdapter*>(value.GetPlugin()->GetItem())
                        : nullptr;
    return adapter != nullptr ? adapter->GetEffect() : nullptr;
}

std::vector<float> ParamsOf(Platform::Vst2::AEffect* effect)
{
    std::vector<float> values;
    for (int i = 0; i < effect->numParams; ++i)
        values.push_back(effect->getParameter(effect, i));
    return values;
}

class ZamCompSlotInX11 : public PluginHostTests::CLoadPluginActionFixture {};

TEST_F(ZamCompSlotInX11, AKnobDraggedInItsEditorIsOneUndoStep)
{
    if (access(kZamComp, R_OK) != 0)
        GTEST_SKIP() << "ZamComp is not installed";
    X11Tests::CHostedEditorPane hosted(400, 300);
    ASSERT_TRUE(hosted.IsCreated()) << "runs under a display server (xvfb-run)";
    PublishSkinWidget(&hosted.GetPane());
    auto* show = new Zorvik::DataModel::Objects::CCaptureParam;
    show->GetWritableInfo().SetMax(1.0);
    model.AddCaptureParam("show", show, nullptr, true);
    Make({{"plugin_show_editor_param_id", "show"}});
    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue zamComp;
    ASSERT_TRUE(zamComp.LoadPlugin(kZamComp, 0));
    slot->SetValue(zamComp);
    EXPECT_STREQ(name->GetValue(), "ZamComp");
    show->SetValue(1.0);
    ASSERT_NE(action->GetEditorWindow(), nullptr);

    X11Tests::CX11TestHost& host = hosted.GetHost();
    Display* display = host.GetDisplay();
    Window frame = None;
    ASSERT_TRUE(PumpUntil([&] {
        frame = host.FindShownTopLevelWindow([&](Window candidate) {
            Window owner = None;
            return XGetTransientForHint(display, candidate, &owner) != 0 && owner == host.GetWindow();
        });
        return frame != None;
    }));
    XWindowAttributes attributes;
    XGetWindowAttributes(display, frame, &attributes);
    int left = 0;
    int top = 0;
    Window child = None;
    XTranslateCoordinates(display, frame, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    // Drawn once the editor had its idle time.
    PumpFor(500);
    editor.Take();
    // Drags across the editor, knob rows being low in it, until one moves a knob.
    std::string record;
    for (const int y : {attributes.height * 2 / 3, attributes.height / 2, attributes.height / 3}) {
        for (int x = 20; x < attributes.width && record.empty(); x += 25) {
            host.MovePointer(left + x, top + y);
            host.Button(1, true);
            for (int step = 1; step <= 4; ++step)
                host.MovePointer(left + x, top + y - 10 * step);
            host.Button(1, false);
            PumpFor(150);
            invoker.RunPending();
            record = editor.Take();
        }
    }
    EXPECT_EQ(record, "changed ( changed )") << "one undo step of the enclosing plug-in";

    // The slot's record, as the enclosing plug-in saves it, holds what the editor set, and a slot
    // read from it comes back with it.
    auto& held = dynamic_cast<Zorvik::Audio::VSTHost::CVSTPluginPropertyValue&>(
        const_cast<Zorvik::DataModel::Objects::IDynamicPropertyValue&>(slot->GetValue()));
    Platform::Vst2::AEffect* effect = EffectOf(held);
    ASSERT_NE(effect, nullptr);
    const std::vector<float> edited = ParamsOf(effect);
    const std::string saved = Zorvik::Math::Testing::ToXml(slot->GetValue());
    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue restored;
    ASSERT_TRUE(restored.DeSerializeFrom(*Zorvik::Math::Testing::FromXml(saved))) << saved;
    ASSERT_NE(EffectOf(restored), nullptr);
    EXPECT_EQ(ParamsOf(EffectOf(restored)), edited) << saved;
    action->Disconnect();
}

} // namespace

namespace {

const char* const kZamCompVST3 = "/usr/lib/vst3/ZamComp.vst3";

// The VST 3 ZamComp in the same slot, where installed: its view is attached to the editor
// window's X window and draws there.
TEST_F(ZamCompSlotInX11, TheVST3EditorShowsInTheEditorWindow)
{
    if (access(kZamCompVST3, R_OK) != 0)
        GTEST_SKIP() << "ZamComp.vst3 is not installed";
    X11Tests::CHostedEditorPane hosted(400, 300);
    ASSERT_TRUE(hosted.IsCreated()) << "runs under a display server (xvfb-run)";
    PublishSkinWidget(&hosted.GetPane());
    auto* show = new Zorvik::DataModel::Objects::CCaptureParam;
    show->GetWritableInfo().SetMax(1.0);
    model.AddCaptureParam("show", show, nullptr, true);
    Make({{"plugin_show_editor_param_id", "show"}});
    const auto classes = Zorvik::Audio::VST3Host::CVST3PluginAdapter::ListAudioModuleClasses(kZamCompVST3);
    ASSERT_EQ(classes.size(), 1u);
    Zorvik::Audio::VST3Host::CVST3PluginPropertyValue zamComp;
    ASSERT_TRUE(zamComp.LoadPlugin(kZamCompVST3, classes[0].first));
    slot->SetValue(zamComp);
    EXPECT_STREQ(name->GetValue(), "ZamComp");
    EXPECT_EQ(loaded->GetValue(), 1.0);
    show->SetValue(1.0);
    ASSERT_NE(action->GetEditorWindow(), nullptr);

    X11Tests::CX11TestHost& host = hosted.GetHost();
    Display* display = host.GetDisplay();
    EXPECT_TRUE(PumpUntil([&] {
        const Window frame = host.FindShownTopLevelWindow([&](Window candidate) {
            Window owner = None;
            return XGetTransientForHint(display, candidate, &owner) != 0 && owner == host.GetWindow();
        });
        if (frame == None)
            return false;
        XWindowAttributes attributes;
        XGetWindowAttributes(display, frame, &attributes);
        const auto pixels = host.GetPixels(frame, attributes.width, attributes.height);
        for (std::uint32_t pixel : pixels)
            if (pixel != pixels.front())
                return attributes.width > 100;
        return false;
    })) << "the plug-in drew its view";
    action->Disconnect();
}

} // namespace

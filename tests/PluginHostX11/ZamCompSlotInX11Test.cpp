// ZamComp in a slot of a skin in the host's window, where installed: a knob dragged in its own
// editor is one undo step of the enclosing plug-in, and in the slot's record.
// The framework's headers first: Xlib's macros must not reach them.
#include <gtest/gtest.h>

#include "PluginHost/LoadPluginActionFixture.h"
#include "PluginHost/Vst2SlotEffect.h"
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

using PluginHostTests::EffectOf;
using PluginHostTests::ParamsOf;
using X11Tests::PumpUntil;

// Runs the layer's messages (the editor's idle time among them) for a while.
void PumpFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    PumpUntil([&] { return std::chrono::steady_clock::now() > end; });
}

const char* const kZamComp = "/usr/lib/vst/ZamComp-vst.so";
const char* const kZamCompVST3 = "/usr/lib/vst3/ZamComp.vst3";

// A skin in the host's window whose slot shows its plug-in's editor while "show" is 1.
class ZamCompSlotInX11 : public PluginHostTests::CLoadPluginActionFixture {
protected:
    ~ZamCompSlotInX11() override
    {
        if (action != nullptr)
            action->Disconnect();
    }

    // False without a display server (the tests run under xvfb-run).
    bool MakeSkin()
    {
        if (!hosted.IsCreated())
            return false;
        PublishSkinWidget(&hosted.GetPane());
        show = new Zorvik::DataModel::Objects::CCaptureParam;
        show->GetWritableInfo().SetMax(1.0);
        model.AddCaptureParam("show", show, nullptr, true);
        return Make({{"plugin_show_editor_param_id", "show"}});
    }

    // The editor window, transient for the host's, once shown; None when it never shows.
    Window ShowEditor()
    {
        show->SetValue(1.0);
        X11Tests::CX11TestHost& host = hosted.GetHost();
        Display* display = host.GetDisplay();
        Window frame = None;
        PumpUntil([&] {
            frame = host.FindShownTopLevelWindow([&](Window candidate) {
                Window owner = None;
                return XGetTransientForHint(display, candidate, &owner) != 0 && owner == host.GetWindow();
            });
            return frame != None;
        });
        return frame;
    }

    // Drags across the editor, knob rows being low in it, until one moves a knob; what the
    // enclosing plug-in's editor recorded of it.
    std::string DragAKnob(Window frame)
    {
        X11Tests::CX11TestHost& host = hosted.GetHost();
        Display* display = host.GetDisplay();
        XWindowAttributes attributes;
        XGetWindowAttributes(display, frame, &attributes);
        int left = 0;
        int top = 0;
        Window child = None;
        XTranslateCoordinates(display, frame, DefaultRootWindow(display), 0, 0, &left, &top, &child);
        // Drawn once the editor had its idle time.
        PumpFor(500);
        editor.Take();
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
        return record;
    }

    X11Tests::CHostedEditorPane hosted{400, 300};
    Zorvik::DataModel::Objects::CCaptureParam* show = nullptr;
};

// The slot's record, as the enclosing plug-in saves it, holds what the editor set, and a slot
// read from it comes back with it.
TEST_F(ZamCompSlotInX11, AKnobDraggedInItsEditorIsOneUndoStepAndInTheSlotsRecord)
{
    if (access(kZamComp, R_OK) != 0)
        GTEST_SKIP() << "ZamComp is not installed";
    ASSERT_TRUE(MakeSkin()) << "runs under a display server (xvfb-run)";
    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue zamComp;
    ASSERT_TRUE(zamComp.LoadPlugin(kZamComp, 0));
    slot->SetValue(zamComp);
    EXPECT_STREQ(name->GetValue(), "ZamComp");
    const Window frame = ShowEditor();
    ASSERT_NE(frame, None);
    EXPECT_EQ(DragAKnob(frame), "changed ( changed )") << "one undo step of the enclosing plug-in";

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
}

// The VST 3 ZamComp in the same slot: its view is attached to the editor window's X window and
// draws there; a knob dragged in it is in the slot's record at once, though no block took the
// change to the plug-in's processor.
TEST_F(ZamCompSlotInX11, TheVST3EditorShowsInTheEditorWindowAndItsEditIsInTheSlotsRecord)
{
    if (access(kZamCompVST3, R_OK) != 0)
        GTEST_SKIP() << "ZamComp.vst3 is not installed";
    ASSERT_TRUE(MakeSkin()) << "runs under a display server (xvfb-run)";
    const auto classes = Zorvik::Audio::VST3Host::CVST3PluginAdapter::ListAudioModuleClasses(kZamCompVST3);
    ASSERT_EQ(classes.size(), 1u);
    Zorvik::Audio::VST3Host::CVST3PluginPropertyValue zamComp;
    ASSERT_TRUE(zamComp.LoadPlugin(kZamCompVST3, classes[0].first));
    slot->SetValue(zamComp);
    EXPECT_STREQ(name->GetValue(), "ZamComp");
    EXPECT_EQ(loaded->GetValue(), 1.0);
    const Window frame = ShowEditor();
    ASSERT_NE(frame, None);

    X11Tests::CX11TestHost& host = hosted.GetHost();
    EXPECT_TRUE(PumpUntil([&] {
        XWindowAttributes attributes;
        XGetWindowAttributes(host.GetDisplay(), frame, &attributes);
        const auto pixels = host.GetPixels(frame, attributes.width, attributes.height);
        for (std::uint32_t pixel : pixels)
            if (pixel != pixels.front())
                return attributes.width > 100;
        return false;
    })) << "the plug-in drew its view";

    auto& held = dynamic_cast<Zorvik::Audio::VST3Host::CVST3PluginPropertyValue&>(
        const_cast<Zorvik::DataModel::Objects::IDynamicPropertyValue&>(slot->GetValue()));
    auto& params = held.GetPlugin()->GetItem()->GetAudioProcessor().GetParams();
    std::vector<double> before;
    for (int i = 0; i < params.GetCount(); ++i)
        before.push_back(params.GetAt(i)->GetValue());
    EXPECT_FALSE(DragAKnob(frame).empty()) << "a knob moved";
    std::vector<double> edited;
    for (int i = 0; i < params.GetCount(); ++i)
        edited.push_back(params.GetAt(i)->GetValue());
    ASSERT_NE(edited, before);

    const std::string saved = Zorvik::Math::Testing::ToXml(slot->GetValue());
    Zorvik::Audio::VST3Host::CVST3PluginPropertyValue restored;
    ASSERT_TRUE(restored.DeSerializeFrom(*Zorvik::Math::Testing::FromXml(saved)));
    ASSERT_NE(restored.GetPlugin(), nullptr);
    auto& restoredParams = restored.GetPlugin()->GetItem()->GetAudioProcessor().GetParams();
    ASSERT_EQ(restoredParams.GetCount(), params.GetCount());
    for (int i = 0; i < params.GetCount(); ++i)
        EXPECT_DOUBLE_EQ(restoredParams.GetAt(i)->GetValue(), edited[static_cast<std::size_t>(i)]) << "parameter " << i;
}

} // namespace

#pragma once

#include "Platform/Vst2/AudioEffectX.h"

#include "X11TestHost.h"

namespace X11Tests {

// An effect whose host answers nothing; the tests dispatch the editor requests as hosts do.
class CHostedEffect : public Platform::AudioEffectX {
public:
    CHostedEffect() : AudioEffectX(&CHostedEffect::Host, 1, 1) {}
    void processReplacing(float**, float**, Platform::Vst2::VstInt32) override {}
    Platform::Vst2::VstIntPtr Dispatch(int opcode, Platform::Vst2::VstIntPtr value = 0, void* ptr = nullptr)
    {
        return getAeffect()->dispatcher(getAeffect(), opcode, 0, value, ptr, 0.0f);
    }
    // Opens the editor into the host's window, handing it the host's display as hosts do, and
    // sizes that window to the editor's rectangle; false when a request fails.
    bool OpenEditorIn(const CX11TestHost& host)
    {
        namespace Vst2 = Platform::Vst2;
        Vst2::ERect* rect = nullptr;
        if (Dispatch(Vst2::effEditOpen, reinterpret_cast<Vst2::VstIntPtr>(host.GetDisplay()), host.GetWindowId()) != 1
            || Dispatch(Vst2::effEditGetRect, 0, &rect) != 1 || rect == nullptr)
            return false;
        XResizeWindow(host.GetDisplay(), host.GetWindow(), rect->right, rect->bottom);
        XSync(host.GetDisplay(), False);
        return true;
    }

private:
    static Platform::Vst2::VstIntPtr Host(Platform::Vst2::AEffect*, int, int, Platform::Vst2::VstIntPtr, void*, float)
    {
        return 0;
    }
};

} // namespace X11Tests

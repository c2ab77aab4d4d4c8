#pragma once

#include "Platform/Vst2/AudioEffectX.h"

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

private:
    static Platform::Vst2::VstIntPtr Host(Platform::Vst2::AEffect*, int, int, Platform::Vst2::VstIntPtr, void*, float)
    {
        return 0;
    }
};

} // namespace X11Tests

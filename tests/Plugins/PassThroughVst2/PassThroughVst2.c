/* A VST 2.4 plug-in on the bare C ABI whose two outputs are its two inputs, unchanged. Every
   instance is an allocation of its own, freed when the host closes it, so that a second
   instance can run beside the first, as an impulse capture makes one. */
#pragma push_macro("__GNUC__")
#undef __GNUC__
#include <pluginterfaces/fst/fst.h>
#pragma pop_macro("__GNUC__")

#include <stdlib.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

enum { kClose = 1, kGetPlugCategory = 35, kGetEffectName = 45, kGetVendorString = 47, kGetProductString = 48 };

static VstIntPtr Dispatch(AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    (void)index;
    (void)value;
    (void)opt;
    switch (opcode) {
    case kClose:
        free(effect);
        return 1;
    case kGetPlugCategory:
        return 1;
    case kGetEffectName:
        strcpy((char*)ptr, "Pass Through");
        return 1;
    case kGetVendorString:
        strcpy((char*)ptr, "Test Maker");
        return 1;
    case kGetProductString:
        strcpy((char*)ptr, "Test Pass Through");
        return 1;
    default:
        return 0;
    }
}

static void SetParameter(AEffect* effect, int index, float value)
{
    (void)effect;
    (void)index;
    (void)value;
}

static float GetParameter(AEffect* effect, int index)
{
    (void)effect;
    (void)index;
    return 0.0f;
}

static void ProcessReplacing(AEffect* effect, float** inputs, float** outputs, int frames)
{
    for (int c = 0; c < effect->numOutputs; ++c)
        if (outputs[c] != inputs[c])
            memmove(outputs[c], inputs[c], sizeof(float) * (size_t)frames);
}

EXPORT AEffect* VSTPluginMain(audioMasterCallback host)
{
    (void)host;
    AEffect* effect = (AEffect*)calloc(1, sizeof(AEffect));
    if (effect == NULL)
        return NULL;
    effect->magic = 0x56737450;
    effect->dispatcher = Dispatch;
    effect->setParameter = SetParameter;
    effect->getParameter = GetParameter;
    effect->processReplacing = ProcessReplacing;
    effect->numInputs = 2;
    effect->numOutputs = 2;
    /* Replaces its outputs. */
    effect->flags = 0x10;
    effect->uniqueID = 0x50737468;
    effect->version = 1;
    return effect;
}

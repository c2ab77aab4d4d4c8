/* The stereo low-pass biquad of examples/Biquad as a native DSP module: the same parameters, the
 * same coefficients, the same processing, in C against QuilloryNativeModule.h. */
#include "PluginsFilters/QuilloryNativeModule.h"

#include <math.h>

/* Length of the fixed state arrays, which processBlock indexes by channel without a check;
   initialize refuses a larger channel count. */
#define MAX_CHANNELS 8

/* Written by the host before initialize. */
QVY_EXPORT uint32_t audioOutputsCount;
QVY_EXPORT double sampleRate;

QVY_EXPORT const char* name = "Biquad";
QVY_EXPORT const char* description = "A low-pass biquad on every channel";
QVY_EXPORT const char* author = "Zorvik";

static const char* parameterNames[] = {"Cutoff", "Resonance"};
QVY_EXPORT QvyNativeTextArray inputParametersNames = {parameterNames, 2};
static const char* parameterUnits[] = {"Hz", ""};
QVY_EXPORT QvyNativeTextArray inputParametersUnits = {parameterUnits, 2};
static double parameterMins[] = {20, 0.5};
QVY_EXPORT QvyNativeDoubleArray inputParametersMin = {parameterMins, 2};
static double parameterMaxs[] = {20000, 10};
QVY_EXPORT QvyNativeDoubleArray inputParametersMax = {parameterMaxs, 2};
static double parameterDefaults[] = {1000, 0.707};
QVY_EXPORT QvyNativeDoubleArray inputParametersDefault = {parameterDefaults, 2};
static const char* parameterFormats[] = {".0", ".2"};
QVY_EXPORT QvyNativeTextArray inputParametersFormats = {parameterFormats, 2};
static double parameterValues[2];
/* Shares its storage with parameterValues, where updateInputParameters reads index 0 as the cutoff
   and 1 as the resonance. */
QVY_EXPORT QvyNativeDoubleArray inputParameters = {parameterValues, 2};

/* Until updateInputParameters first runs, b0 = 1 and the zeros pass the input through unchanged. */
static double b0 = 1, b1, b2, a1, a2;
static double state1[MAX_CHANNELS], state2[MAX_CHANNELS];

QVY_EXPORT bool initialize(void)
{
    return audioOutputsCount <= MAX_CHANNELS;
}

QVY_EXPORT void reset(void)
{
    /* Clears all the slots, so the result does not depend on audioOutputsCount. */
    for (uint32_t c = 0; c < MAX_CHANNELS; ++c)
        state1[c] = state2[c] = 0;
}

QVY_EXPORT void updateInputParameters(void)
{
    const double pi = 3.141592653589793;
    double cutoff = parameterValues[0];
    /* Keeps w0 at or below 0.9 pi, so sin(w0) and alpha stay positive. At 44100 Hz the limit is
       19845, which lowers a cutoff of 20000. */
    if (cutoff > 0.45 * sampleRate)
        cutoff = 0.45 * sampleRate;
    const double w0 = 2 * pi * cutoff / sampleRate;
    const double alpha = sin(w0) / (2 * parameterValues[1]);
    const double a0 = 1 + alpha;
    /* Dividing by a0 makes the factor of y 1. The b sum then equals 1 + a1 + a2, so a constant
       input keeps its level. */
    b1 = (1 - cos(w0)) / a0;
    b0 = b1 / 2;
    b2 = b0;
    a1 = -2 * cos(w0) / a0;
    a2 = (1 - alpha) / a0;
}

/* Exporting processBlock runs the module's calls one at a time. */
QVY_EXPORT void processBlock(QvyNativeBlockData* data)
{
    for (uint32_t c = 0; c < audioOutputsCount; ++c) {
        double* samples = data->samples[c];
        double s1 = state1[c], s2 = state2[c];
        for (uint32_t i = 0; i < data->samplesToProcess; ++i) {
            const double x = samples[i];
            const double y = b0 * x + s1;
            /* Needs the previous sample's s2, so it must run before s2 is replaced. */
            s1 = b1 * x - a1 * y + s2;
            s2 = b2 * x - a2 * y;
            samples[i] = y;
        }
        /* Stored for the next block, which continues the filter without a jump. */
        state1[c] = s1;
        state2[c] = s2;
    }
}

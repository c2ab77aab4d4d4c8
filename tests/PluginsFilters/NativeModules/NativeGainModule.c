/* A gain processed sample by sample, with every data export and description of the module
 * interface. Built a second time with QVY_ALSO_PROCESS_BLOCK, which adds a processBlock that
 * must never run. */
#include "NativeModuleExports.h"

#include <string.h>

/* The module assigns none of these variables. The host has to fill them before initialize, which
   prints the counts, block size, rate and script path as it finds them. */
QVY_EXPORT uint32_t audioInputsCount;
QVY_EXPORT uint32_t auxAudioInputsCount;
QVY_EXPORT uint32_t audioOutputsCount;
QVY_EXPORT uint32_t auxAudioOutputsCount;
QVY_EXPORT int32_t maxBlockSize;
QVY_EXPORT double sampleRate;
QVY_EXPORT const char* scriptFilePath;
QVY_EXPORT const char* userDocumentsPath;
QVY_EXPORT void* host;
QVY_EXPORT QvyNativeHostPrint hostPrint;

/* The array struct only points at this storage, so what is written through inputParameters is what
   updateInputParameters reads. */
static double gainValues[2];
QVY_EXPORT QvyNativeDoubleArray inputParameters = {gainValues, 2};
static double levelValues[1];
QVY_EXPORT QvyNativeDoubleArray outputParameters = {levelValues, 1};
static const char* stringSlots[3];
QVY_EXPORT QvyNativeTextArray inputStrings = {stringSlots, 3};

/* The descriptions are uneven on purpose of coverage: the second parameter has a NULL name, equal
   minimum and maximum, and no default, as that array has length 1. A reader must check each
   array's own length. */
static const char* parameterNames[] = {"Gain", NULL};
QVY_EXPORT QvyNativeTextArray inputParametersNames = {parameterNames, 2};
static double parameterMins[] = {0.0, 1.0};
QVY_EXPORT QvyNativeDoubleArray inputParametersMin = {parameterMins, 2};
static double parameterMaxs[] = {2.0, 1.0};
QVY_EXPORT QvyNativeDoubleArray inputParametersMax = {parameterMaxs, 2};
static double parameterDefaults[] = {1.0};
QVY_EXPORT QvyNativeDoubleArray inputParametersDefault = {parameterDefaults, 1};
static int32_t parameterSteps[] = {0, 3};
QVY_EXPORT QvyNativeIntArray inputParametersSteps = {parameterSteps, 2};
static const char* parameterFormats[] = {".2", "%s"};
QVY_EXPORT QvyNativeTextArray inputParametersFormats = {parameterFormats, 2};
static const char* stringNames[] = {"Label"};
QVY_EXPORT QvyNativeTextArray inputStringsNames = {stringNames, 1};
static const char* outputUnits[] = {"dB"};
QVY_EXPORT QvyNativeTextArray outputParametersUnits = {outputUnits, 1};

QVY_EXPORT const char* name = "Native Gain";
QVY_EXPORT const char* author = "Tester";

/* Samples pass unchanged until updateInputParameters first copies a value here. */
static double gain = 1.0;
static int sampleReported;
static int initializeReported;

QVY_EXPORT bool initialize(void)
{
    char line[512];
    snprintf(line, sizeof line, "initialize: inputs %u+%u outputs %u+%u block %d rate %g path %s", audioInputsCount,
             auxAudioInputsCount, audioOutputsCount, auxAudioOutputsCount, maxBlockSize, sampleRate, scriptFilePath);
    hostPrint(host, line);
    ReportThreadOnce(hostPrint, host, "initialize", &initializeReported);
    return true;
}

QVY_EXPORT void updateInputParameters(void)
{
    /* Only the first parameter is used; a new value takes effect with this call, not when it is
       stored. */
    gain = gainValues[0];
}

QVY_EXPORT void processSample(double* ioSample)
{
    ReportThreadOnce(hostPrint, host, "processSample", &sampleReported);
    /* Works in place on one sample per output channel: with a gain of 0.5, 0.8 becomes 0.4. */
    for (uint32_t c = 0; c < audioOutputsCount; ++c)
        ioSample[c] *= gain;
}

QVY_EXPORT void computeOutputData(void)
{
    /* Reports the gain in use, so a parameter changed since the last update does not show yet. */
    levelValues[0] = gain;
}

/* The input strings as the host left them: the first, the second's length, the third. */
QVY_EXPORT void reset(void)
{
    char line[600];
    /* The second string appears only as its length, so a very long one cannot push the third out
       of the line. */
    snprintf(line, sizeof line, "reset: strings %s|%zu|%s", stringSlots[0], strlen(stringSlots[1]), stringSlots[2]);
    hostPrint(host, line);
}

QVY_EXPORT int32_t getLatency(void)
{
    return 5;
}

QVY_EXPORT void shutdown(void)
{
    /* Unlike initialize, this tolerates a hostPrint that was not set. */
    if (hostPrint != NULL)
        hostPrint(host, "shutdown");
}

#ifdef QVY_ALSO_PROCESS_BLOCK
/* Leaves the audio untouched and prints a line, so that a call shows in the host's messages. */
QVY_EXPORT void processBlock(QvyNativeBlockData* data)
{
    (void)data;
    hostPrint(host, "processBlock called");
}
#endif

/* Doubles its inputs a block at a time, answers every MIDI event with one an octave up and
 * reports the block's parameters and transport. */
#include "NativeModuleExports.h"

#include <string.h>

QVY_EXPORT void* host;
QVY_EXPORT QvyNativeHostPrint hostPrint;
QVY_EXPORT uint32_t audioOutputsCount;

static double parameterValues[2];
QVY_EXPORT QvyNativeDoubleArray inputParameters = {parameterValues, 2};
static double reportValues[4];
QVY_EXPORT QvyNativeDoubleArray outputParameters = {reportValues, 4};

static int blockReported;
static int initializeReported;

QVY_EXPORT bool initialize(void)
{
    ReportThreadOnce(hostPrint, host, "initialize", &initializeReported);
    return true;
}

QVY_EXPORT void updateInputParametersForBlock(const QvyNativeTransportInfo* transport)
{
    reportValues[2] = transport != NULL ? transport->bpm : -1.0;
}

QVY_EXPORT void processBlock(QvyNativeBlockData* data)
{
    ReportThreadOnce(hostPrint, host, "processBlock", &blockReported);
    for (uint32_t c = 0; c < audioOutputsCount; ++c)
        for (uint32_t n = 0; n < data->samplesToProcess; ++n)
            data->samples[c][n] *= 2.0;
    for (uint32_t k = 0; k < data->inputMidiEvents->length; ++k)
    {
        QvyNativeMidiEvent event = data->inputMidiEvents->events[k];
        event.byte1 += 12;
        data->outputMidiEvents->pushEvent(data->outputMidiEvents, &event);
    }
    reportValues[0] = data->beginParamValues[0];
    reportValues[1] = data->endParamValues[0];
    reportValues[3] = data->transport != NULL ? (double)data->transport->positionInSamples : -1.0;
}

QVY_EXPORT int32_t getTailSize(void)
{
    return 100;
}

QVY_EXPORT bool wantSilence(void)
{
    return true;
}

#ifdef QVY_HANGING_SHUTDOWN
/* A shutdown that never returns, as a module waiting for something that never comes. */
QVY_EXPORT void shutdown(void)
{
    for (;;)
        pause();
}
#endif

// A gain of 2, written in C++, that throws in the entry QVY_THROW_IN names whenever it is called
// there: a std::runtime_error "<entry> failed", or with QVY_THROWS_FIXED an exception whose text
// takes no memory, or with QVY_THROWS_UNKNOWN an int; with QVY_ENDS_THREAD it ends the thread it
// was called on there instead (pthread_exit). It processes with processSample when
// QVY_PROCESSES_SAMPLES is defined, else with processBlock. Every entry called after the throw
// says so through the host.
#include "PluginsFilters/QuilloryNativeModule.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

struct CFixedFailure : std::exception {
    const char* what() const noexcept override { return "the block failed"; }
};

bool thrown = false;

} // namespace

extern "C" {

QVY_EXPORT void* host;
QVY_EXPORT QvyNativeHostPrint hostPrint;
QVY_EXPORT uint32_t audioOutputsCount;

static double parameterValues[1];
QVY_EXPORT QvyNativeDoubleArray inputParameters = {parameterValues, 1};
static double outputValues[1];
QVY_EXPORT QvyNativeDoubleArray outputParameters = {outputValues, 1};

}

namespace {

void Enter(const char* entry)
{
    if (thrown && hostPrint != nullptr)
        hostPrint(host, (std::string(entry) + " called after the throw").c_str());
    if (std::strcmp(entry, QVY_THROW_IN) != 0)
        return;
    thrown = true;
#if defined(QVY_ENDS_THREAD)
    pthread_exit(nullptr);
#elif defined(QVY_THROWS_UNKNOWN)
    throw 7;
#elif defined(QVY_THROWS_FIXED)
    throw CFixedFailure();
#else
    throw std::runtime_error(std::string(entry) + " failed");
#endif
}

} // namespace

extern "C" {

QVY_EXPORT bool initialize(void)
{
    Enter("initialize");
    return true;
}

QVY_EXPORT void reset(void)
{
    Enter("reset");
}

QVY_EXPORT void updateInputParameters(void)
{
    Enter("updateInputParameters");
}

QVY_EXPORT void updateInputParametersForBlock(const QvyNativeTransportInfo*)
{
    Enter("updateInputParametersForBlock");
}

QVY_EXPORT void computeOutputData(void)
{
    Enter("computeOutputData");
}

QVY_EXPORT int32_t getTailSize(void)
{
    Enter("getTailSize");
    return 0;
}

QVY_EXPORT int32_t getLatency(void)
{
    Enter("getLatency");
    return 0;
}

QVY_EXPORT bool wantSilence(void)
{
    Enter("wantSilence");
    return false;
}

QVY_EXPORT void shutdown(void)
{
    Enter("shutdown");
}

#ifdef QVY_PROCESSES_SAMPLES
QVY_EXPORT void processSample(double* ioSample)
{
    Enter("processSample");
    for (uint32_t c = 0; c < audioOutputsCount; ++c)
        ioSample[c] *= 2.0;
}
#else
QVY_EXPORT void processBlock(QvyNativeBlockData* data)
{
    Enter("processBlock");
    for (uint32_t c = 0; c < audioOutputsCount; ++c)
        for (uint32_t n = 0; n < data->samplesToProcess; ++n)
            data->samples[c][n] *= 2.0;
}
#endif
}

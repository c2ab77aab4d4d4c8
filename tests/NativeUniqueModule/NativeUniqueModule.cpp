// A gain by QVY_FACTOR, written in C++. It counts its samples in a template's static member, which
// GCC makes a unique symbol when it is visible: the loader keeps the module that defined it first
// in the process mapped after its last unload. Built once for each factor, each with a member of
// its own: two modules of one name, or one module and its rebuild.
#include "PluginsFilters/QuilloryNativeModule.h"

template <int Factor>
struct QVY_EXPORT TSamples {
    static inline unsigned long count = 0;
};

extern "C" {

QVY_EXPORT uint32_t audioOutputsCount;

QVY_EXPORT void processSample(double* ioSample)
{
    ++TSamples<QVY_FACTOR>::count;
    for (uint32_t c = 0; c < audioOutputsCount; ++c)
        ioSample[c] *= QVY_FACTOR;
}

}

/* Modules that must not load: one needs a function nobody provides, one refuses in initialize,
 * one exports nothing (built with hidden symbols and an empty export mark, an author's slip), and
 * one exports what it has but nothing to process audio with. */
#include "NativeModuleExports.h"

#ifdef QVY_EXPORTS_NOTHING
#undef QVY_EXPORT
#define QVY_EXPORT
#endif

#if defined(QVY_UNRESOLVED_IMPORT)
extern void QvyFunctionNobodyProvides(void);

QVY_EXPORT void processSample(double* ioSample)
{
    (void)ioSample;
    QvyFunctionNobodyProvides();
}
#elif defined(QVY_EXPORTS_NOTHING) || defined(QVY_WITHOUT_PROCESSING)
QVY_EXPORT const char* name = "Unprocessed";
static double gain = 1.0;

QVY_EXPORT bool initialize(void)
{
    gain = 0.5;
    return true;
}

QVY_EXPORT void reset(void)
{
    gain = 0.5;
}

#ifndef QVY_WITHOUT_PROCESSING
QVY_EXPORT void processSample(double* ioSample)
{
    ioSample[0] *= gain;
}
#endif
#else
QVY_EXPORT bool initialize(void)
{
    return false;
}

QVY_EXPORT void processSample(double* ioSample)
{
    ioSample[0] = 0.0;
}
#endif

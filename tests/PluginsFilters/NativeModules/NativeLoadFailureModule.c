/* Modules that must not load: one needs a function nobody provides, the other refuses in
 * initialize. */
#include "NativeModuleExports.h"

#ifdef QVY_UNRESOLVED_IMPORT
extern void QvyFunctionNobodyProvides(void);

QVY_EXPORT void processSample(double* ioSample)
{
    (void)ioSample;
    QvyFunctionNobodyProvides();
}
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

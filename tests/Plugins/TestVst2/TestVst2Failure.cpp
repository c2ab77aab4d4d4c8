// How the failing variants of the test plug-in fail in the host's calls (the opcode, -1 for
// processReplacing): TESTVST2_THROWS throws a C++ exception out of every call but effOpen,
// TESTVST2_ENDS_THREAD ends the calling thread in effGetParamName.
#include <pthread.h>

#include <stdexcept>

extern "C" void TestVst2_Fail(int opcode)
{
#if defined(TESTVST2_THROWS)
    if (opcode != 0)
        throw std::runtime_error("the test plug-in's own failure");
#elif defined(TESTVST2_ENDS_THREAD)
    if (opcode == 8)
        pthread_exit(nullptr);
#else
    (void)opcode;
#endif
}

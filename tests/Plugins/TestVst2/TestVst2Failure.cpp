// How the failing variants of the test plug-in fail in the host's calls (the opcode, -1 for
// processReplacing): TESTVST2_THROWS throws a C++ exception out of every call but effOpen,
// TESTVST2_ENDS_THREAD ends the calling thread in effGetParamName, TESTVST2_FAILS_LATER throws out
// of the first call a host makes as it saves the state, and of that only (effGetChunk with
// TESTVST2_CHUNKS, else effGetProgramName): it loads and takes its state whole, and fails
// afterwards. TESTVST2_FAILS_AS_TOLD fails where its settings say (TestVst2Config's failOpcode),
// and how.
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
#elif defined(TESTVST2_FAILS_LATER) && defined(TESTVST2_CHUNKS)
    if (opcode == 23)
        throw std::runtime_error("the test plug-in's own failure, after its load");
#elif defined(TESTVST2_FAILS_LATER)
    if (opcode == 5)
        throw std::runtime_error("the test plug-in's own failure, after its load");
#else
    (void)opcode;
#endif
}

#if defined(TESTVST2_FAILS_AS_TOLD)
extern "C" void TestVst2_FailAsTold(int endsThread)
{
    if (endsThread != 0)
        pthread_exit(nullptr);
    throw std::runtime_error("the test plug-in's own failure, as told");
}
#endif

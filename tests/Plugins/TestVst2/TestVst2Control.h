/* What a test sets of the test plug-in before the host calls its entry point, and what the
   plug-in logs of the host's calls. The test opens the same module and finds both through
   TestVst2_GetControl. */
#ifndef TEST_VST2_CONTROL_H
#define TEST_VST2_CONTROL_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TestVst2Config {
    int numInputs;
    int numOutputs;
    int numParams;
    int numPrograms;
    int latency;
    int canBypass;
    int wantsTimeInfo;
    int category;
    int isSynth;
    int tailAnswer;
    int emptyName;
    int uniqueID;
    int acceptsArrangement;
    /* MIDI events sent to the host from each processReplacing call. */
    int midiOutPerBlock;
    /* processReplacing asks audioMasterGetTime and keeps the record. */
    int asksTime;
    /* The entry asks audioMasterAutomate of parameter 0 from effOpen. */
    int automatesInOpen;
    /* Its effect name runs to 600 characters, past every size the interface gives. */
    int longName;
    /* An editor (effFlagsHasEditor) whose rectangle is the first size before effEditOpen and
       the second after it; a null rectangle when editorNullRect is set. */
    int hasEditor;
    int editorWidthBefore, editorHeightBefore, editorWidthAfter, editorHeightAfter;
    int editorNullRect;
    /* At each effEditIdle the editor asks audioMasterSizeWindow for this size (when not 0). */
    int resizeWidth, resizeHeight;
    /* The size effGetChunk reports of its 64-byte chunk, when not 0: a plug-in not to be trusted. */
    long long chunkSize;
    /* The failing variants fail in processReplacing instead of the dispatcher. */
    int failsInBlock;
    /* TESTVST2_FAILS_AS_TOLD fails in this request only (-1: none; effMainsChanged only as it
       suspends): it ends the calling thread there when failEndsThread is set, else throws. */
    int failOpcode;
    int failEndsThread;
} TestVst2Config;

enum { kTestVst2MaxLog = 4096, kTestVst2TimeBytes = 88 };

typedef struct TestVst2Log {
    int opcodes[kTestVst2MaxLog];
    long long values[kTestVst2MaxLog];
    int opcodeCount;
    int blockLengths[kTestVst2MaxLog];
    int blockCount;
    int processedEvents;
    int lastEventCount;
    int lastEventDelta;
    unsigned char lastTime[kTestVst2TimeBytes];
    int timesRead;
    int currentIdAtEntry;
    int sampleRateAtEntry;
    int blockSizeAtEntry;
    int automateAnswerInOpen;
    int inputArrangementType;
    int inputArrangementChannels;
    int outputArrangementType;
    int outputArrangementChannels;
    int setChunkIndex;
    int setChunkSize;
    int setParameterCalls;
    int bypassCalls;
    int lastBypass;
    /* The window id effEditOpen was given last, and what audioMasterSizeWindow answered. */
    long long editorWindowId;
    int sizeWindowAnswer;
} TestVst2Log;

typedef struct TestVst2Control {
    TestVst2Config* config;
    TestVst2Log* log;
    /* Sends that many MIDI events to the host from a thread of the plug-in's, and waits for it. */
    int (*sendMidiFromThread)(int count);
    /* Back to the defaults, the log emptied. */
    void (*reset)(void);
} TestVst2Control;

typedef TestVst2Control* (*TestVst2GetControl)(void);

#ifdef __cplusplus
}
#endif

#endif

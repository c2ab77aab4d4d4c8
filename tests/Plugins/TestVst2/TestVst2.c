/* A VST 2.4 plug-in on the bare C ABI for the hosting tests. One source, built as variants:
   TESTVST2_MAIN_ONLY exports only "main"; TESTVST2_SHELL is a shell of three sub-plug-ins
   (TESTVST2_EMPTY_SHELL of none); TESTVST2_CHUNKS keeps its state in chunks;
   TESTVST2_CRASH and TESTVST2_HANG never get past their entry point; TESTVST2_THROWS and
   TESTVST2_ENDS_THREAD fail in the dispatcher (TestVst2Failure.cpp), TESTVST2_FAILS_AS_TOLD in
   the one request its settings name. Everything else a test
   sets through TestVst2_GetControl before it loads the plug-in; the plug-in logs the host's
   calls there. Its sound: every output is half its input (input c modulo the inputs), or, as a
   synth, 0.25 while a note sounds. */
#pragma push_macro("__GNUC__")
#undef __GNUC__
#include <pluginterfaces/fst/fst.h>
#pragma pop_macro("__GNUC__")

#include "TestVst2Control.h"

#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#define EXPORT __attribute__((visibility("default")))

/* Requests the host sends to Dispatch. Those without a case there, such as kClose, kSetBlockSize
   and kMainsChanged, are still logged and answer 0. */
enum {
    kOpen = 0, kClose = 1, kSetProgram = 2, kGetProgram = 3, kSetProgramName = 4, kGetProgramName = 5,
    kGetParamLabel = 6, kGetParamDisplay = 7, kGetParamName = 8, kSetSampleRate = 10, kSetBlockSize = 11,
    kMainsChanged = 12, kEditGetRect = 13, kEditOpen = 14, kEditClose = 15, kEditIdle = 19, kGetChunk = 23, kSetChunk = 24, kProcessEvents = 25, kGetProgramNameIndexed = 29,
    kGetInputProperties = 33, kGetOutputProperties = 34, kGetPlugCategory = 35, kSetSpeakerArrangement = 42,
    kSetBypass = 44, kGetEffectName = 45, kGetVendorString = 47, kGetProductString = 48, kCanDo = 51,
    kGetTailSize = 52, kShellGetNextPlugin = 70
};
/* Requests that go the other way, from the plug-in to the host's callback. */
enum {
    kHostAutomate = 0, kHostCurrentId = 2, kHostGetTime = 7, kHostProcessEvents = 8, kHostGetSampleRate = 16,
    kHostGetBlockSize = 17, kHostSizeWindow = 15
};
enum { kMaxParams = 64, kMaxPrograms = 16, kMaxMidiOut = 64 };

/* All state is static, so a loaded copy of the library has one effect: a second call of the entry
   point starts that same effect afresh. */
static TestVst2Config config;
static TestVst2Log logged;
static audioMasterCallback host;
static AEffect effect;
static float params[kMaxParams];
static int program;
static char programNames[kMaxPrograms][32];
/* A flag, not a count of held notes: one note-off silences the synth whatever else is held. */
static int noteSounds;
#if defined(TESTVST2_SHELL) || defined(TESTVST2_EMPTY_SHELL)
/* How far the host has got in listing the sub-plug-ins; only Create sets it back. */
static int shellIndex;
#endif
/* Neither Reset nor Create touches the chunk, so it keeps what kSetChunk last stored. */
static char chunk[64] = "chunk";
/* Static because the host gets a pointer to it and reads it after Dispatch has returned. */
static ERect editorRect;
static int editorOpen;

/* Zero is a real opcode, chunk index and bypass value, so -1 stands for "no opcode fails" and
   "never called". Parameters, program names and the chunk are left as they are. */
static void Reset(void)
{
    memset(&config, 0, sizeof config);
    config.numInputs = 2;
    config.numOutputs = 2;
    config.numParams = 4;
    config.numPrograms = 3;
    config.tailAnswer = 0;
    config.category = 1;
    config.uniqueID = 0x54737432;
    config.acceptsArrangement = 1;
    config.failOpcode = -1;
    memset(&logged, 0, sizeof logged);
    logged.setChunkIndex = -1;
    logged.lastBypass = -1;
}

/* Opcode and value share one position in their arrays. Once the log is full, later calls are
   dropped and opcodeCount stays at kTestVst2MaxLog. */
static void Log(int opcode, long long value)
{
    if (logged.opcodeCount < kTestVst2MaxLog) {
        logged.values[logged.opcodeCount] = value;
        logged.opcodes[logged.opcodeCount++] = opcode;
    }
}

/* Sends up to 64 note-ons in one request and gives the host's answer. With count 3 and delta 1
   they are notes 60, 61 and 62 at frames 1, 2 and 3; the thirteenth note is 60 again. */
static int SendMidi(int count, int delta)
{
    /* Laid out like VstEvents but with room for kMaxMidiOut pointers. It and the events live on
       this stack, so they are valid only during the host call. */
    struct {
        int numEvents;
        VstIntPtr reserved;
        VstEvent* events[kMaxMidiOut];
    } events;
    VstMidiEvent midi[kMaxMidiOut];
    if (count > kMaxMidiOut)
        count = kMaxMidiOut;
    memset(&events, 0, sizeof events);
    memset(midi, 0, sizeof midi);
    for (int i = 0; i < count; ++i) {
        midi[i].type = 1;
        midi[i].byteSize = sizeof(VstMidiEvent);
        midi[i].deltaFrames = delta + i;
        midi[i].midiData[0] = 0x90;
        midi[i].midiData[1] = (unsigned char)(60 + i % 12);
        midi[i].midiData[2] = 100;
        events.events[i] = (VstEvent*)&midi[i];
    }
    events.numEvents = count;
    return (int)host(&effect, kHostProcessEvents, 0, 0, &events, 0.0f);
}

/* The count and the answer travel inside the thread's pointer-sized argument and result, so
   nothing is allocated. */
static void* MidiThread(void* count)
{
    return (void*)(VstIntPtr)SendMidi((int)(VstIntPtr)count, 0);
}

/* Calls the host from a thread other than the caller's, yet waits for it, so the answer is there
   on return. A thread that can't be started gives 0, the same as a host's answer of 0. */
static int SendMidiFromThread(int count)
{
    pthread_t thread;
    void* answer = NULL;
    if (pthread_create(&thread, NULL, MidiThread, (void*)(VstIntPtr)count) != 0)
        return 0;
    pthread_join(thread, &answer);
    return (int)(VstIntPtr)answer;
}

/* Filled by position, so the order must follow the fields of TestVst2Control. */
static TestVst2Control control = {&config, &logged, SendMidiFromThread, Reset};

/* Only the first call sets the defaults. Create calls this too, so settings a test made before
   loading survive, and a load without any still finds the defaults. */
EXPORT TestVst2Control* TestVst2_GetControl(void)
{
    static int ready;
    if (!ready) {
        Reset();
        ready = 1;
    }
    return &control;
}

/* strncpy writes no terminator when the text fills its limit, hence the explicit one: a size of 32
   keeps at most 31 characters. The size must be at least 1. */
static void CopyText(void* destination, const char* text, size_t size)
{
    strncpy((char*)destination, text, size - 1);
    ((char*)destination)[size - 1] = 0;
}

#if defined(TESTVST2_THROWS) || defined(TESTVST2_ENDS_THREAD) || defined(TESTVST2_FAILS_LATER)
void TestVst2_Fail(int opcode);
#elif defined(TESTVST2_FAILS_AS_TOLD)
void TestVst2_FailAsTold(int endsThread);
#endif

/* Logs the request first, then fails if the variant says so, and only then answers; a request that
   fails is therefore already in the log. */
static VstIntPtr Dispatch(AEffect* e, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    (void)e;
    /* The sample rate comes in opt, not in value; its fraction is cut off in the log. */
    Log(opcode, opcode == kSetSampleRate ? (long long)opt : (long long)value);
#if defined(TESTVST2_THROWS) || defined(TESTVST2_ENDS_THREAD) || defined(TESTVST2_FAILS_LATER)
    /* With failsInBlock set, requests are answered normally and ProcessReplacing fails instead. */
    if (!config.failsInBlock)
        TestVst2_Fail(opcode);
#elif defined(TESTVST2_FAILS_AS_TOLD)
    /* kMainsChanged fails only when it switches off (value 0), so the plug-in can still be
       switched on first. */
    if (opcode == config.failOpcode && (opcode != kMainsChanged || value == 0))
        TestVst2_FailAsTold(config.failEndsThread);
#endif
    switch (opcode) {
    case kOpen:
        /* Calls back into the host while it is still inside its open request, with 0.75 for
           parameter 0. The plug-in's own params[0] stays as it was. */
        if (config.automatesInOpen)
            logged.automateAnswerInOpen = (int)host(&effect, kHostAutomate, 0, 0, NULL, 0.75f);
        return 0;
    case kSetProgram:
        program = (int)value;
        return 0;
    case kGetProgram:
        return program;
    case kSetProgramName:
        if (program < kMaxPrograms)
            CopyText(programNames[program], (const char*)ptr, sizeof programNames[0]);
        return 0;
    case kGetProgramName:
        strcpy((char*)ptr, program < kMaxPrograms ? programNames[program] : "");
        return 0;
    /* These names are made up from the index and don't follow kSetProgramName, which changes only
       what kGetProgramName gives. */
    case kGetProgramNameIndexed:
        if (index < 0 || index >= config.numPrograms)
            return 0;
        sprintf((char*)ptr, "Program %d", index);
        return 1;
    case kGetParamLabel:
        strcpy((char*)ptr, "dB");
        return 0;
    case kGetParamDisplay:
        /* Parameter 1 leaves the host's buffer untouched, as a plug-in without a display text
           would. For the others 0.5 gives 50.5, cut to "50%". */
        if (index != 1 && index >= 0 && index < kMaxParams)
            sprintf((char*)ptr, "%d%%", (int)(params[index] * 100.0f + 0.5f));
        return 0;
    case kGetParamName:
        sprintf((char*)ptr, "Param %d", index);
        return 0;
    case kEditGetRect:
        if (config.editorNullRect) {
            *(ERect**)ptr = NULL;
            return 0;
        }
        editorRect.top = editorRect.left = 0;
        /* The size may differ before and after kEditOpen, so a host that asks only once can be
           told from one that asks again. */
        editorRect.right = (short)(editorOpen ? config.editorWidthAfter : config.editorWidthBefore);
        editorRect.bottom = (short)(editorOpen ? config.editorHeightAfter : config.editorHeightBefore);
        *(ERect**)ptr = &editorRect;
        return 1;
    case kEditOpen:
        logged.editorWindowId = (long long)(VstIntPtr)ptr;
        editorOpen = 1;
        return 1;
    case kEditClose:
        editorOpen = 0;
        return 0;
    case kEditIdle:
        /* Asked again at every idle call while resizeWidth is set; the width goes in index and the
           height in value. */
        if (config.resizeWidth != 0)
            logged.sizeWindowAnswer = (int)host(&effect, kHostSizeWindow, config.resizeWidth, config.resizeHeight, NULL, 0.0f);
        return 0;
    case kGetChunk:
        *(void**)ptr = chunk;
        /* A set chunkSize is answered whatever the buffer holds. Otherwise the terminator counts
           too: "chunk" gives 6. */
        return config.chunkSize != 0 ? (VstIntPtr)config.chunkSize : (VstIntPtr)strlen(chunk) + 1;
    case kSetChunk:
        logged.setChunkIndex = index;
        logged.setChunkSize = (int)value;
        /* Takes 1 to 63 bytes; other sizes are logged and leave the chunk alone. The last byte is
           forced to 0 because kGetChunk measures with strlen. */
        if (value > 0 && value < (VstIntPtr)sizeof chunk) {
            memcpy(chunk, ptr, (size_t)value);
            chunk[value - 1] = 0;
        }
        return 0;
    case kProcessEvents: {
        const VstEvents* events = (const VstEvents*)ptr;
        logged.lastEventCount = events->numEvents;
        logged.processedEvents += events->numEvents;
        /* An empty list has no first event to read, so lastEventDelta keeps its earlier value. */
        if (events->numEvents > 0) {
            const VstMidiEvent* first = (const VstMidiEvent*)events->events[0];
            logged.lastEventDelta = first->deltaFrames;
            for (int i = 0; i < events->numEvents; ++i) {
                const VstMidiEvent* midi = (const VstMidiEvent*)events->events[i];
                /* The mask drops the channel: 0x93 counts as 0x90. Velocity 0 doesn't start a
                   note. */
                if ((midi->midiData[0] & 0xF0) == 0x90 && midi->midiData[2] > 0)
                    noteSounds = 1;
                if ((midi->midiData[0] & 0xF0) == 0x80)
                    noteSounds = 0;
            }
        }
        return 1;
    }
    case kGetInputProperties:
    case kGetOutputProperties:
        sprintf(((VstPinProperties*)ptr)->label, "%s %d", opcode == kGetInputProperties ? "In" : "Out", index + 1);
        return 1;
    case kGetPlugCategory:
#if defined(TESTVST2_SHELL) || defined(TESTVST2_EMPTY_SHELL)
        /* Id 0 means the host named no sub-plug-in at load, so this is the shell itself; a chosen
           part answers the configured category. */
        if (effect.uniqueID == 0)
            return 10;
#endif
        return config.category;
    case kSetSpeakerArrangement: {
        /* Both arrangements come as pointers, the input's in value and the output's in ptr. */
        const VstSpeakerArrangement* in = (const VstSpeakerArrangement*)value;
        const VstSpeakerArrangement* out = (const VstSpeakerArrangement*)ptr;
        logged.inputArrangementType = in->type;
        logged.inputArrangementChannels = in->numChannels;
        logged.outputArrangementType = out->type;
        logged.outputArrangementChannels = out->numChannels;
        return config.acceptsArrangement;
    }
    case kSetBypass:
        /* Bypass is only recorded; the sound doesn't change. */
        ++logged.bypassCalls;
        logged.lastBypass = (int)value;
        return 1;
    case kGetEffectName:
        if (config.emptyName)
            return 0;
        if (config.longName) {
            /* Writes 601 bytes with the terminator, so the host's buffer must hold that many. */
            memset(ptr, 'x', 600);
            ((char*)ptr)[600] = 0;
            return 1;
        }
#if defined(TESTVST2_SHELL)
        if (effect.uniqueID != 0) {
            sprintf((char*)ptr, "Shell Part %d", effect.uniqueID);
            return 1;
        }
#endif
        strcpy((char*)ptr, "Test Plug");
        return 1;
    case kGetVendorString:
        strcpy((char*)ptr, "Test Maker");
        return 1;
    case kGetProductString:
        strcpy((char*)ptr, "Test Product");
        return 1;
    case kCanDo:
        if (strcmp((const char*)ptr, "bypass") == 0)
            return config.canBypass;
        if (strcmp((const char*)ptr, "receiveTimeInfo") == 0)
            return config.wantsTimeInfo;
        return 0;
    case kGetTailSize:
        return config.tailAnswer;
    case kShellGetNextPlugin:
#if defined(TESTVST2_SHELL)
        /* Each call gives the next part: 1001, 1002, 1003, then 0 to end the list. An empty shell
           answers 0 at once. */
        if (shellIndex < 3) {
            sprintf((char*)ptr, "Shell Part %d", 1001 + shellIndex);
            return 1001 + shellIndex++;
        }
#endif
        return 0;
    default:
        return 0;
    }
}

static void SetParameter(AEffect* e, int index, float value)
{
    (void)e;
    /* Counts calls with an index out of range too, though these change nothing. */
    ++logged.setParameterCalls;
    if (index >= 0 && index < kMaxParams)
        params[index] = value;
}

static float GetParameter(AEffect* e, int index)
{
    (void)e;
    return index >= 0 && index < kMaxParams ? params[index] : 0.0f;
}

/* Channel counts come from the effect, fixed at load, so later changes to config don't matter
   here. With 2 inputs and 4 outputs, output 2 takes input 0. Having no inputs, not isSynth, makes
   it play the note level. */
static void ProcessReplacing(AEffect* e, float** inputs, float** outputs, int frames)
{
    (void)e;
    if (logged.blockCount < kTestVst2MaxLog)
        logged.blockLengths[logged.blockCount] = frames;
    /* Goes on counting past the end of the log, so blockCount is the true total while blockLengths
       holds the first ones. */
    ++logged.blockCount;
#if defined(TESTVST2_THROWS) || defined(TESTVST2_ENDS_THREAD) || defined(TESTVST2_FAILS_LATER)
    if (config.failsInBlock)
        TestVst2_Fail(-1);
#endif
    if (config.asksTime) {
        const void* time = (const void*)host(&effect, kHostGetTime, 0, 0, NULL, 0.0f);
        if (time != NULL) {
            /* Copied at once, since the time belongs to the host; a null answer isn't counted in
               timesRead. */
            memcpy(logged.lastTime, time, kTestVst2TimeBytes);
            ++logged.timesRead;
        }
    }
    for (int c = 0; c < effect.numOutputs; ++c)
        for (int i = 0; i < frames; ++i)
            outputs[c][i] = effect.numInputs > 0 ? 0.5f * inputs[c % effect.numInputs][i] : (noteSounds ? 0.25f : 0.0f);
    if (config.midiOutPerBlock > 0)
        SendMidi(config.midiOutPerBlock, 1);
}

static AEffect* Create(audioMasterCallback callback)
{
    TestVst2_GetControl();
    host = callback;
    /* There is no effect yet, so the host is asked with NULL. This comes before the crash or hang,
       so those variants make the same calls first. */
    logged.currentIdAtEntry = (int)callback(NULL, kHostCurrentId, 0, 0, NULL, 0.0f);
    logged.sampleRateAtEntry = (int)callback(NULL, kHostGetSampleRate, 0, 0, NULL, 0.0f);
    logged.blockSizeAtEntry = (int)callback(NULL, kHostGetBlockSize, 0, 0, NULL, 0.0f);
#if defined(TESTVST2_CRASH)
    raise(SIGSEGV);
#elif defined(TESTVST2_HANG)
    for (;;)
        pause();
#endif
    memset(&effect, 0, sizeof effect);
    effect.magic = 0x56737450;
    effect.dispatcher = Dispatch;
    effect.setParameter = SetParameter;
    effect.getParameter = GetParameter;
    effect.processReplacing = ProcessReplacing;
    effect.numPrograms = config.numPrograms;
    /* Parameters past its own answer 0 and ignore what they are set to. */
    effect.numParams = config.numParams;
    effect.numInputs = config.numInputs;
    effect.numOutputs = config.numOutputs;
    /* 0x10 says it replaces its outputs, 0x100 is added for a synth and 1 for an editor: a synth
       with an editor has 0x111. */
    effect.flags = 0x10 | (config.isSynth ? 0x100 : 0) | (config.hasEditor ? 1 : 0);
#if defined(TESTVST2_CHUNKS)
    effect.flags |= 0x20;
#endif
    effect.initialDelay = config.latency;
    effect.uniqueID = config.uniqueID;
#if defined(TESTVST2_SHELL) || defined(TESTVST2_EMPTY_SHELL)
    /* The id the host gave at entry replaces the configured one and decides whether this is the
       shell (0) or one of its parts. */
    effect.uniqueID = logged.currentIdAtEntry;
    shellIndex = 0;
#endif
    effect.version = 1;
    for (int i = 0; i < kMaxParams; ++i)
        params[i] = 0.5f;
    program = 0;
    noteSounds = 0;
    editorOpen = 0;
    return &effect;
}

#if !defined(TESTVST2_MAIN_ONLY)
/* Left out of the main-only variant, so that a host finds no entry there but "main". */
EXPORT AEffect* VSTPluginMain(audioMasterCallback callback)
{
    return Create(callback);
}
#endif

/* "main" under its own name: C gives that name to the program's entry only. */
EXPORT AEffect* TestVst2Main(audioMasterCallback callback) __asm__("main");
AEffect* TestVst2Main(audioMasterCallback callback)
{
    return Create(callback);
}

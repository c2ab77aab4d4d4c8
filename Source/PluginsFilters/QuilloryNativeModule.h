/*
 * The binary interface between the scripted filter and a native DSP module: the records the
 * host passes to a module's functions and the arrays a module exports. Plain C, so that a
 * module can be written in C or C++. Every export is marked QVY_EXPORT, which keeps it visible
 * in a module built with -fvisibility=hidden; in C++ the exports also stand in an extern "C"
 * block. A module exports "processSample" or "processBlock", or it fails to load: without one it
 * has nothing to process audio with. Every other export is optional.
 *
 * Data exports the host writes after loading, before "initialize":
 *   uint32_t audioInputsCount, auxAudioInputsCount, audioOutputsCount, auxAudioOutputsCount;
 *   int32_t maxBlockSize; double sampleRate;
 *   const char* scriptFilePath; const char* userDocumentsPath;
 *   void* host; QvyNativeHostPrint hostPrint;
 * Arrays the module owns and exports: QvyNativeDoubleArray inputParameters (the host writes
 * the values), outputParameters (the host reads them); QvyNativeTextArray inputStrings (the
 * host writes one pointer per element); the description arrays (the host reads them).
 * Texts: const char* description, name, author.
 * Functions: bool initialize(void); void processSample(double* ioSample);
 *   void processBlock(QvyNativeBlockData* data); void reset(void);
 *   void updateInputParameters(void);
 *   void updateInputParametersForBlock(const QvyNativeTransportInfo* transportOrNull);
 *   void computeOutputData(void); int32_t getTailSize(void); int32_t getLatency(void);
 *   bool wantSilence(void); void shutdown(void).
 */
#ifndef ZORVIK_QUILLORY_NATIVE_MODULE_H
#define ZORVIK_QUILLORY_NATIVE_MODULE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

/* Marks a function or variable the host looks up by name. */
#define QVY_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Logs the text as information in the script's log; host is the "host" export's value. */
typedef void (*QvyNativeHostPrint)(void* host, const char* text);

typedef struct QvyNativeDoubleArray {
    double* values;
    uint32_t count;
} QvyNativeDoubleArray;

typedef struct QvyNativeIntArray {
    int32_t* values;
    uint32_t count;
} QvyNativeIntArray;

typedef struct QvyNativeTextArray {
    const char** values;
    uint32_t count;
} QvyNativeTextArray;

/* timeStamp: the event's offset in samples from the block's first sample. */
typedef struct QvyNativeMidiEvent {
    uint8_t byte0;
    uint8_t byte1;
    uint8_t byte2;
    uint8_t byte3;
    double timeStamp;
} QvyNativeMidiEvent;

/* A module reads events up to length and adds events only through pushEvent, during
 * processBlock and on its thread; pushEvent may move the events. hostQueue is the host's. */
typedef struct QvyNativeMidiQueue {
    QvyNativeMidiEvent* events;
    uint32_t length;
    void (*pushEvent)(struct QvyNativeMidiQueue* queue, const QvyNativeMidiEvent* event);
    void* hostQueue;
} QvyNativeMidiQueue;

typedef struct QvyNativeTransportInfo {
    double bpm;
    uint32_t timeSigTop;
    uint32_t timeSigBottom;
    bool isPlaying;
    bool isLooping;
    bool isRecording;
    int64_t positionInSamples;
    double positionInQuarterNotes;
    double positionInSeconds;
    double currentMeasureDownBeat;
    double loopStart;
    double loopEnd;
} QvyNativeTransportInfo;

/* samples: one pointer per channel, inputs in and outputs out, samplesToProcess each. */
typedef struct QvyNativeBlockData {
    double** samples;
    uint32_t samplesToProcess;
    const QvyNativeMidiQueue* inputMidiEvents;
    QvyNativeMidiQueue* outputMidiEvents;
    const double* beginParamValues;
    const double* endParamValues;
    const QvyNativeTransportInfo* transport;
} QvyNativeBlockData;

#ifdef __cplusplus
}

static_assert(sizeof(QvyNativeMidiEvent) == 16, "MIDI event record");
static_assert(sizeof(QvyNativeTransportInfo) == 72 && offsetof(QvyNativeTransportInfo, positionInSamples) == 24,
              "transport record");
static_assert(sizeof(QvyNativeBlockData) == 56 && offsetof(QvyNativeBlockData, transport) == 48, "block record");
static_assert(offsetof(QvyNativeMidiQueue, pushEvent) == 16, "MIDI queue record");
#endif

#endif

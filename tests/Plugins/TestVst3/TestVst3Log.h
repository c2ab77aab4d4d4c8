#pragma once

// What the test plug-in records, read by the tests through the module's exported functions.
// Plain records only: both sides compile this header, the module with its own copy of the SDK.

struct TestVst3Point {
    unsigned id;
    int offset;
    double value;
};

struct TestVst3Note {
    int type; // 0 note on, 1 note off, 4 polyphonic pressure (the SDK's event types)
    int offset;
    int channel;
    int pitch;
    float value;
};

// One process call of a component.
struct TestVst3Call {
    int kind; // the class: TestVst3Kind
    int samples;
    int inputBuses;
    int outputBuses;
    int inputChannels; // of all buses
    int outputChannels;
    bool hadOutputChanges;
    bool hadContext;
    long long projectTimeSamples;
    int pointsCount; // all points of all queues, in queue order
    TestVst3Point points[16];
    int notesCount;
    TestVst3Note notes[8];
    float firstInputs[4]; // the first sample of the first four input channels
};

// What the view saw.
struct TestVst3ViewLog {
    int attached;
    int removed;
    int timerTicks;
    int descriptorEvents;
    int resizeAnswer; // what the frame's resizeView answered
    int onSizeCalls;
    bool gotRunLoop;
};

enum TestVst3Kind {
    // Stereo in, a side-chain not active by default, stereo out; the parameters below; a
    // MIDI mapping; a view. Output = input x gain, or the input while bypassed.
    TestVst3Full = 0,
    // Stereo in, mono out (input 0), 256 samples of latency, one parameter, no bypass.
    TestVst3Mono = 1,
    // Stereo in and out, 128 automatable parameters.
    TestVst3Many = 2,
};

// The parameters of TestVst3Full, by index: ids 100 + index.
// 0 gain (automatable, real, default 1), 1 mode (automatable, 3 steps), 2 switch (not
// automatable, 1 step), 3 bypass (automatable), 4 program (automatable, 10 steps), 5 to 9 not
// automatable. Its MIDI mapping: controller 7 and channel pressure to gain, pitch bend to mode.

// Behaviours the tests switch on through TestVst3SetBehaviour, for the classes made after.
enum TestVst3Behaviour {
    TestVst3NoFactory2 = 1, // the factory answers IPluginFactory only
    TestVst3SelfControlled = 2, // components answer IEditController themselves
    TestVst3NoX11View = 4, // views do not support X11EmbedWindowID
    TestVst3ControllerStateFails = 8, // controllers' getState fails
    TestVst3MonoControllerFails = 16, // the mono class's controller fails to initialise
    TestVst3ComponentStateFails = 32, // components' getState fails
    // Sizes not to be trusted: the main input bus reports 100,000 channels; the component
    // reports 2^30 audio output buses; the controller reports 2^30 parameters.
    TestVst3HugeChannels = 64,
    TestVst3HugeBusCount = 128,
    TestVst3HugeParameterCount = 256,
    // Components write their state as if it were 1 TB long: sought there, then 4 bytes; the
    // answer is success whatever the stream said.
    TestVst3HugeState = 512,
    // Parameter titles and units and bus names fill their 128 units without a terminator.
    TestVst3UnterminatedNames = 1024,
    // Null answers where an object or a description is expected. The factory describes neither
    // itself nor its classes (kResultFalse); createInstance answers kResultOk without an object,
    // for the components or for the controllers; the component answers kResultOk without an
    // object for IAudioProcessor; or the factory, components and controllers do so for every
    // interface the host asks beyond those they are made as (FUnknown, IPluginBase, IComponent,
    // IEditController, IAudioProcessor, IPluginFactory).
    TestVst3NullClassInfo = 2048,
    TestVst3NullComponent = 4096,
    TestVst3NullController = 8192,
    TestVst3NullProcessor = 16384,
    TestVst3NullOptionalInterfaces = 32768,
    // Buses and parameters counted but not described (kResultFalse).
    TestVst3NullBusInfo = 65536,
    TestVst3NullParameterInfo = 131072,
    // getState of components and controllers answers kResultOk having written nothing.
    TestVst3EmptyState = 262144,
    // createView answers null.
    TestVst3NullView = 524288,
    // Components throw a C++ exception out of setState, or out of process.
    TestVst3SetStateThrows = 1048576,
    TestVst3ProcessThrows = 2097152,
    // Controllers end the calling thread (pthread_exit) in getParameterInfo.
    TestVst3ParameterInfoEndsThread = 4194304,
    // Controllers throw a C++ exception out of getState, which a host asks only as it saves.
    TestVst3ControllerGetStateThrows = 8388608,
    // Components end the calling thread (pthread_exit) in terminate, or throw out of it.
    TestVst3TerminateEndsThread = 16777216,
    TestVst3TerminateThrows = 33554432,
};

// What the module's objects went through since the log was cleared.
struct TestVst3Lifecycle {
    int moduleEntries;
    int moduleExits;
    int componentInitializes;
    int componentTerminates;
    int controllersMade; // by the factory
    int controllerInitializes;
    int controllerTerminates;
    int controllersAlive;
    int componentSetStates;
    int controllerSetStates;
    int controllerSetComponentStates;
    // The states: what getState writes and setState reads, one value each.
    int componentValue;
    int controllerValue;
};

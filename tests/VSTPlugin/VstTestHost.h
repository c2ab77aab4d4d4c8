#pragma once

#include "Platform/Vst2/Vst2Abi.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ZorvikTest {

// One request the effect made of the host.
struct HostCall {
    int opcode;
    int index;
    Platform::Vst2::VstIntPtr value;
    float opt;
    std::string text;                            // audioMasterCanDo's text
    std::vector<std::vector<unsigned char>> midi; // audioMasterProcessEvents' MIDI records
    int eventsCount = 0;                          // audioMasterProcessEvents' number of events
};

// How many of the host calls have the opcode and the index.
inline int CountCallsOf(const std::vector<HostCall>& calls, int opcode, int index)
{
    int count = 0;
    for (const HostCall& call : calls)
        count += call.opcode == opcode && call.index == index ? 1 : 0;
    return count;
}

// A VST 2 host for the tests: loads a module, makes an instance through its entry point with a
// callback that records every request, and runs dispatcher and processing calls on its own
// audio thread. The audio thread is joined and the instance closed before the module goes.
class CVstTestHost {
public:
    CVstTestHost();
    CVstTestHost(const CVstTestHost&) = delete;
    CVstTestHost& operator=(const CVstTestHost&) = delete;
    ~CVstTestHost();

    // Loads the module; false when it cannot be loaded or has no entry point, and GetLoadError
    // tells why (the loader's reason, or the missing entry point).
    bool Load(const char* path);
    const std::string& GetLoadError() const { return m_loadError; }
    // Calls the entry point; false when it answered null.
    bool Instantiate();
    // Makes an instance in this process, as an entry point would with the host's callback.
    bool InstantiateWith(const std::function<Platform::Vst2::AEffect*(Platform::Vst2::audioMasterCallback)>& make);
    // Closes the instance (effClose), the module left loaded.
    void Close();
    // Closes the instance and unloads the module.
    void Unload();
    // Waits at most the limit for the module loaded last to be gone from the process, after
    // Unload: a thread of it that still writes its logs (a disk that stalls, another process
    // holding a log) holds it until it has written them. Whether it went (never, while another
    // host of the process holds it).
    bool AwaitModuleGone(std::chrono::milliseconds limit) const;

    Platform::Vst2::AEffect* GetEffect() const { return m_effect; }
    Platform::Vst2::VstIntPtr Dispatch(int opcode, int index = 0, Platform::Vst2::VstIntPtr value = 0,
        void* ptr = nullptr, float opt = 0.0f);
    // Runs the job on the audio thread and waits for it.
    void RunOnAudioThread(const std::function<void()>& job);
    // processReplacing on the audio thread.
    void Process(float** inputs, float** outputs, int frames);

    // The instance's state as effGetChunk gives it; empty when it gives none.
    std::string GetChunk();

    std::vector<HostCall> TakeCalls();
    int CountCalls(int opcode) const;
    // The recorded requests of one kind, in order (kept).
    std::vector<HostCall> CallsOf(int opcode) const;
    // The editor's size as this host knows it: the rectangle answered last (effEditGetRect through
    // Dispatch), or the size the editor asked for since (audioMasterSizeWindow); 0 x 0 before
    // either. A host's call waits for the editor thread only so long, and an editor not measured
    // by then answers a size for the time being, then tells its own from an idle call once open:
    // a test that needs the real size idles until this is it, never counting on the first answer.
    std::pair<int, int> GetEditorSize() const;
    // Asks the editor's rectangle, again as a host told a size for the time being does, until it
    // is the size given: each request waits for the editor thread, which measures in the order
    // asked. Whether it was by the limit.
    bool AskEditorSizeUntil(std::pair<int, int> size, std::chrono::milliseconds limit = std::chrono::seconds(60));

    // Answers of the host.
    Platform::Vst2::VstIntPtr versionAnswer = 2400;
    // When not negative, the host answers that many version requests, then 0.
    int versionAnswersLeft = -1;
    std::vector<std::string> capabilities;
    // Off: the MIDI records are counted but not copied, so the host allocates nothing for them.
    bool recordMidi = true;
    Platform::Vst2::VstTimeInfo timeInfo{};
    bool hasTimeInfo = false;
    // audioMasterGetCurrentProcessLevel's answer: 0 (not said), or kVstProcessLevelOffline for a
    // host that renders offline.
    Platform::Vst2::VstIntPtr processLevel = 0;
    // When set, runs on the calling thread before each request is answered (set it before the
    // instance runs).
    std::function<void(int opcode)> beforeAnswer;

private:
    static Platform::Vst2::VstIntPtr Callback(Platform::Vst2::AEffect* effect, int opcode, int index,
        Platform::Vst2::VstIntPtr value, void* ptr, float opt);
    Platform::Vst2::VstIntPtr Answer(int opcode, int index, Platform::Vst2::VstIntPtr value, void* ptr, float opt);
    void AudioThreadLoop();

    std::string m_path;
    void* m_module = nullptr;
    std::string m_loadError;
    Platform::Vst2::AEffect* (*m_entry)(Platform::Vst2::audioMasterCallback) = nullptr;
    Platform::Vst2::AEffect* m_effect = nullptr;

    // Recording a request without text or MIDI allocates nothing below this many, so a block's
    // requests leave the audio thread's allocation count alone.
    static constexpr std::size_t kReservedCalls = 4096;
    mutable std::mutex m_callsLock;
    std::vector<HostCall> m_calls;
    std::pair<int, int> m_editorSize{0, 0};

    std::mutex m_jobLock;
    std::condition_variable m_jobChanged;
    std::function<void()> m_job;
    bool m_jobPending = false;
    bool m_stopping = false;
    std::thread m_audioThread;
};

} // namespace ZorvikTest

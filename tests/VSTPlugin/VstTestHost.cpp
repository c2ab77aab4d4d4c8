/*
 * Plays the host's side of VST 2: it loads a module, calls its entry point, forwards dispatcher
 * calls and answers what the effect asks. Requests from the effect enter through the static
 * Callback, which finds the host object and passes them to Answer, where they are recorded and
 * answered. Processing goes as a job to one audio thread owned by the host, with the caller
 * waiting for it. Two mutexes split the shared state: m_callsLock guards the recorded calls and
 * the editor size, m_jobLock the job and its flags.
 */
#include "VstTestHost.h"

#include "TempFolder.h"

#include <dlfcn.h>

#include <cstdlib>

namespace ZorvikTest {

namespace Vst2 = Platform::Vst2;

namespace {

// The host that is making an instance: the entry point calls back before the effect exists.
thread_local CVstTestHost* g_instantiatingHost = nullptr;

// The modules keep their own copy of the platform layer, which the tests cannot redirect: the
// process's home moves to a temporary folder instead, as the program starts (under the system's
// temporary folder, not one a test points TMPDIR at for a while), so that the settings and
// presets folders the plug-ins make never land in the real one. The tools built over this host
// run plug-ins in the user's folders, as a host does.
#ifndef ZORVIK_HOST_IN_USER_FOLDERS
struct CTemporaryHome {
    // The folder member is built before this body runs, so its path is ready. XDG_CONFIG_HOME goes
    // because programs that honour it prefer it to the .config folder under HOME.
    CTemporaryHome()
    {
        ::setenv("HOME", folder.GetPath().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    Zorvik::Tests::TempFolder folder;
};
const CTemporaryHome temporaryHome;
#endif

} // namespace

CVstTestHost::CVstTestHost()
{
    m_calls.reserve(kReservedCalls);
    // Started in the body, after all members are built, since the loop uses the mutex, condition
    // and flags at once.
    m_audioThread = std::thread([this] { AudioThreadLoop(); });
}

CVstTestHost::~CVstTestHost()
{
    {
        // Set under the lock: otherwise the loop could test the flag, miss the notification and
        // then sleep for good, and the join would never return.
        std::lock_guard<std::mutex> lock(m_jobLock);
        m_stopping = true;
    }
    m_jobChanged.notify_all();
    m_audioThread.join();
    Unload();
}

bool CVstTestHost::Load(const char* path)
{
    m_loadError.clear();
    m_path = path;
    // RTLD_NOW resolves every function at load, so a missing symbol fails here with a reason
    // instead of at its first call. RTLD_LOCAL keeps the module's symbols from serving modules
    // loaded later.
    m_module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (m_module == nullptr) {
        // dlerror may return null, and a std::string must not be built from a null pointer.
        const char* reason = dlerror();
        m_loadError = reason != nullptr ? reason : "the loader gives no reason";
        return false;
    }
    m_entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(m_module, "VSTPluginMain"));
    // Older Linux plug-ins (ZamComp's build here among them) export only the entry's first name.
    if (m_entry == nullptr)
        m_entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(m_module, "main"));
    // The module stays open in this case too; Unload closes it, as m_module is set.
    if (m_entry == nullptr)
        m_loadError = "it has no entry point VSTPluginMain: it is no VST 2 plug-in";
    return m_entry != nullptr;
}

bool CVstTestHost::Instantiate()
{
    if (m_entry == nullptr)
        return false;
    return InstantiateWith(m_entry);
}

bool CVstTestHost::InstantiateWith(const std::function<Vst2::AEffect*(Vst2::audioMasterCallback)>& make)
{
    // The effect can ask for the version while it is being made, when there is no user pointer to
    // find the host by. The variable is per thread, so hosts on different threads can make
    // instances at the same time.
    g_instantiatingHost = this;
    m_effect = make(&CVstTestHost::Callback);
    g_instantiatingHost = nullptr;
    if (m_effect == nullptr)
        return false;
    m_effect->user = this;
    return true;
}

void CVstTestHost::Close()
{
    if (m_effect != nullptr) {
        // The effect releases itself during effClose, so the pointer is dropped straight after. A
        // second Close then does nothing.
        Dispatch(Vst2::effClose);
        m_effect = nullptr;
    }
}

void CVstTestHost::Unload()
{
    // Must come before dlclose, because the code that handles effClose lives in the module.
    Close();
    if (m_module != nullptr) {
        dlclose(m_module);
        m_module = nullptr;
        m_entry = nullptr;
    }
}

bool CVstTestHost::AwaitModuleGone(std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // RTLD_NOLOAD gives a handle only if the module is still resident, but that handle counts
        // as a reference and has to be closed each round. The probe comes before the deadline
        // test, so even a limit of zero looks once.
        void* still = m_path.empty() ? nullptr : dlopen(m_path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (still == nullptr)
            return true;
        // The unload that takes a module whose last thread has left.
        dlclose(still);
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs on the calling thread and needs a live instance. For effEditGetRect, ptr is the address of
// a rectangle pointer that the effect fills in; edges of left 10, right 650, top 0 and bottom 480
// are kept as 640 x 480.
Vst2::VstIntPtr CVstTestHost::Dispatch(int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    const Vst2::VstIntPtr answer = m_effect->dispatcher(m_effect, opcode, index, value, ptr, opt);
    if (opcode == Vst2::effEditGetRect && answer == 1 && ptr != nullptr) {
        const Vst2::ERect* rect = *static_cast<Vst2::ERect**>(ptr);
        if (rect != nullptr) {
            std::lock_guard<std::mutex> lock(m_callsLock);
            m_editorSize = {rect->right - rect->left, rect->bottom - rect->top};
        }
    }
    return answer;
}

// There is room for one job, so only one thread may call this at a time, and a job must not call
// it again: it would wait for the very thread it runs on. An exception must not leave the job
// either, as it would end the process.
void CVstTestHost::RunOnAudioThread(const std::function<void()>& job)
{
    std::unique_lock<std::mutex> lock(m_jobLock);
    m_job = job;
    m_jobPending = true;
    m_jobChanged.notify_all();
    m_jobChanged.wait(lock, [this] { return !m_jobPending; });
}

void CVstTestHost::Process(float** inputs, float** outputs, int frames)
{
    RunOnAudioThread([&] { m_effect->processReplacing(m_effect, inputs, outputs, frames); });
}

void CVstTestHost::AudioThreadLoop()
{
    std::unique_lock<std::mutex> lock(m_jobLock);
    for (;;) {
        m_jobChanged.wait(lock, [this] { return m_jobPending || m_stopping; });
        // Tested before the stop flag, so a job already handed over still runs when the host is
        // stopping.
        if (m_jobPending) {
            std::function<void()> job = std::move(m_job);
            // The lock is free while the job runs, but m_jobPending stays set until it is done, so
            // the caller goes on waiting even if it is woken early.
            lock.unlock();
            job();
            lock.lock();
            m_jobPending = false;
            m_jobChanged.notify_all();
        } else if (m_stopping) {
            return;
        }
    }
}

std::string CVstTestHost::GetChunk()
{
    void* data = nullptr;
    const auto size = Dispatch(Vst2::effGetChunk, 0, 0, &data);
    // Built with the explicit size, so zero bytes inside the chunk and a counted zero at its end
    // stay in the string.
    return data != nullptr && size > 0 ? std::string(static_cast<const char*>(data), size) : std::string();
}

std::vector<HostCall> CVstTestHost::TakeCalls()
{
    std::lock_guard<std::mutex> lock(m_callsLock);
    std::vector<HostCall> calls = std::move(m_calls);
    m_calls = {};
    // The moved-out vector took its storage along. Without a new reservation the next recorded
    // request would allocate, possibly on the audio thread.
    m_calls.reserve(kReservedCalls);
    return calls;
}

int CVstTestHost::CountCalls(int opcode) const
{
    std::lock_guard<std::mutex> lock(m_callsLock);
    int count = 0;
    for (const HostCall& call : m_calls)
        count += call.opcode == opcode ? 1 : 0;
    return count;
}

std::pair<int, int> CVstTestHost::GetEditorSize() const
{
    std::lock_guard<std::mutex> lock(m_callsLock);
    return m_editorSize;
}

bool CVstTestHost::AskEditorSizeUntil(std::pair<int, int> size, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Vst2::ERect* rect = nullptr;
        // The rectangle itself is not read here: Dispatch has already stored its size, which
        // GetEditorSize returns.
        if (Dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 1 && GetEditorSize() == size)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<HostCall> CVstTestHost::CallsOf(int opcode) const
{
    std::lock_guard<std::mutex> lock(m_callsLock);
    std::vector<HostCall> calls;
    for (const HostCall& call : m_calls)
        if (call.opcode == opcode)
            calls.push_back(call);
    return calls;
}

Vst2::VstIntPtr CVstTestHost::Callback(Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value,
    void* ptr, float opt)
{
    // Once InstantiateWith has set the user pointer, requests from any thread find their host.
    // Before that only the thread making the instance does, and others are answered 0.
    CVstTestHost* host = effect != nullptr && effect->user != nullptr ? static_cast<CVstTestHost*>(effect->user)
                                                                      : g_instantiatingHost;
    return host != nullptr ? host->Answer(opcode, index, value, ptr, opt) : 0;
}

Vst2::VstIntPtr CVstTestHost::Answer(int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    HostCall call{opcode, index, value, opt, {}, {}, 0};
    if (opcode == Vst2::audioMasterCanDo && ptr != nullptr)
        call.text = static_cast<const char*>(ptr);
    if (opcode == Vst2::audioMasterProcessEvents && ptr != nullptr) {
        const auto* events = static_cast<const Vst2::VstEvents*>(ptr);
        call.eventsCount = events->numEvents;
        // With recordMidi off the loop ends at once, leaving just the event count.
        for (int i = 0; recordMidi && i < events->numEvents; ++i) {
            const auto* midi = reinterpret_cast<const Vst2::VstMidiEvent*>(events->events[i]);
            call.midi.push_back({static_cast<unsigned char>(midi->midiData[0]),
                static_cast<unsigned char>(midi->midiData[1]), static_cast<unsigned char>(midi->midiData[2])});
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_callsLock);
        m_calls.push_back(call);
        // This request carries the width in index and the height in value.
        if (opcode == Vst2::audioMasterSizeWindow)
            m_editorSize = {index, static_cast<int>(value)};
    }
    // Called with m_callsLock released, so the hook may itself use CountCalls or TakeCalls; the
    // mutex is not recursive. The request is already recorded by then.
    if (beforeAnswer)
        beforeAnswer(opcode);
    switch (opcode) {
    case Vst2::audioMasterVersion:
        // A negative count means no limit and is never lowered. A count of 1 gives one real
        // answer, drops to 0, and later requests get 0.
        if (versionAnswersLeft == 0)
            return 0;
        if (versionAnswersLeft > 0)
            --versionAnswersLeft;
        return versionAnswer;
    case Vst2::audioMasterCanDo:
        for (const std::string& capability : capabilities)
            if (capability == call.text)
                return 1;
        return 0;
    // The effect gets the address of the host's own member, so the host must outlive its use, and
    // a change to timeInfo shows through the same pointer.
    case Vst2::audioMasterGetTime: return hasTimeInfo ? reinterpret_cast<Vst2::VstIntPtr>(&timeInfo) : 0;
    case Vst2::audioMasterProcessEvents: return 1;
    case Vst2::audioMasterGetCurrentProcessLevel: return processLevel;
    default: return 0;
    }
}

} // namespace ZorvikTest

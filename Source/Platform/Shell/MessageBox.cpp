/*
 * Sends message boxes to a back-end's provider after telling the recorder about them. MessageBox
 * and CustomMessageBox take the same path: null texts become empty, the box is recorded, and the
 * provider is asked, with 0 as the answer when there is none. Provider, default and recorder are
 * atomics read anew for each box, so they can be replaced between boxes from another thread.
 */
#include "Platform/Shell/MessageBox.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<IMessageBoxProvider*> messageBoxProvider{nullptr};
std::atomic<IMessageBoxProvider*> defaultMessageBoxProvider{nullptr};
std::atomic<MessageBoxRecorder> messageBoxRecorder{nullptr};

// The installed provider comes first; setting it to null falls back to the registered default.
IMessageBoxProvider* GetProvider()
{
    IMessageBoxProvider* provider = messageBoxProvider.load();
    return provider != nullptr ? provider : defaultMessageBoxProvider.load();
}
}

void RecordMessageBox(const char* text, const char* caption, UINT type)
{
    // Loaded once into a local, so the pointer tested is the one called even if another thread
    // replaces the recorder meanwhile. The recorder takes the caption before the text.
    if (MessageBoxRecorder recorder = messageBoxRecorder.load(); recorder != nullptr)
        recorder(caption != nullptr ? caption : "", text != nullptr ? text : "", type);
}

void SetMessageBoxRecorder(MessageBoxRecorder recorder)
{
    messageBoxRecorder.store(recorder);
}

void SetMessageBoxProvider(IMessageBoxProvider* provider)
{
    messageBoxProvider.store(provider);
}

void RegisterDefaultMessageBoxProvider(IMessageBoxProvider* provider)
{
    defaultMessageBoxProvider.store(provider);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    text = text != nullptr ? text : "";
    caption = caption != nullptr ? caption : "";
    RecordMessageBox(text, caption, type);
    IMessageBoxProvider* provider = GetProvider();
    return provider != nullptr ? provider->ShowMessageBox(owner, text, caption, type) : 0;
}

int CustomMessageBox(HWND owner, const char* text, const char* caption, UINT type, const char* labels,
                     int timeout)
{
    text = text != nullptr ? text : "";
    caption = caption != nullptr ? caption : "";
    RecordMessageBox(text, caption, type);
    IMessageBoxProvider* provider = GetProvider();
    return provider != nullptr
        ? provider->ShowCustomMessageBox(owner, text, caption, type, labels != nullptr ? labels : "", timeout)
        : 0;
}

} // namespace Platform

#include "Platform/Shell/MessageBox.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<IMessageBoxProvider*> messageBoxProvider{nullptr};
std::atomic<IMessageBoxProvider*> defaultMessageBoxProvider{nullptr};

IMessageBoxProvider* GetProvider()
{
    IMessageBoxProvider* provider = messageBoxProvider.load();
    return provider != nullptr ? provider : defaultMessageBoxProvider.load();
}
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
    IMessageBoxProvider* provider = GetProvider();
    return provider != nullptr ? provider->ShowMessageBox(owner, text != nullptr ? text : "",
                                                          caption != nullptr ? caption : "", type)
                               : 0;
}

int CustomMessageBox(HWND owner, const char* text, const char* caption, UINT type, const char* labels,
                     int timeout)
{
    IMessageBoxProvider* provider = GetProvider();
    return provider != nullptr
        ? provider->ShowCustomMessageBox(owner, text != nullptr ? text : "", caption != nullptr ? caption : "", type,
                                         labels != nullptr ? labels : "", timeout)
        : 0;
}

} // namespace Platform

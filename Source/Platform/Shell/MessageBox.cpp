#include "Platform/Shell/MessageBox.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<IMessageBoxProvider*> currentProvider{nullptr};
}

void SetMessageBoxProvider(IMessageBoxProvider* provider)
{
    currentProvider.store(provider);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    IMessageBoxProvider* provider = currentProvider.load();
    return provider != nullptr ? provider->ShowMessageBox(owner, text != nullptr ? text : "",
                                                          caption != nullptr ? caption : "", type)
                               : 0;
}

} // namespace Platform

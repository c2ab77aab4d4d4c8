/*
 * Keeps one atomic registration function for each of two fixed binding names, so setting and
 * getting need no lock. Both go through FindBindingSlot, which matches the whole name, case
 * included.
 */
#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"

#include <atomic>
#include <cstring>

namespace Zorvik::AngelScriptEngine {

namespace {

std::atomic<TScriptBindingRegistration> g_openGLBinding{nullptr};
std::atomic<TScriptBindingRegistration> g_graphicsBinding{nullptr};

std::atomic<TScriptBindingRegistration>* FindBindingSlot(const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, "OpenGL") == 0)
        return &g_openGLBinding;
    if (std::strcmp(name, "Zv::Graphics") == 0)
        return &g_graphicsBinding;
    return nullptr;
}

} // namespace

bool SetOptionalScriptBinding(const char* name, TScriptBindingRegistration registration)
{
    std::atomic<TScriptBindingRegistration>* slot = FindBindingSlot(name);
    if (slot == nullptr)
        return false;
    // A later call replaces the earlier function, and null empties the slot again.
    slot->store(registration);
    return true;
}

TScriptBindingRegistration GetOptionalScriptBinding(const char* name)
{
    std::atomic<TScriptBindingRegistration>* slot = FindBindingSlot(name);
    // Null means either an unknown name or a binding not set yet.
    return slot != nullptr ? slot->load() : nullptr;
}

} // namespace Zorvik::AngelScriptEngine

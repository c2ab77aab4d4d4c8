#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include <cstring>
#include <string>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

namespace {

const char kLocalScriptName[] = "_LocalScript_";

} // namespace

asIScriptFunction* CASEngine::CompileFunction(const char* code, int returnTypeId, const char* sectionName,
                                              int lineNumber, const char* name)
{
    if (m_engine == nullptr || code == nullptr)
        return nullptr;
    std::string text = returnTypeId != 0 ? m_engine->GetTypeDeclaration(returnTypeId, true) : "void";
    text += " ";
    text += name != nullptr ? name : kLocalScriptName;
    text += "() {\n";
    text += code;
    text += "\n;}";

    asIScriptModule* module =
        m_module != nullptr ? m_module : m_engine->GetModule(kLocalScriptName, asGM_CREATE_IF_NOT_EXISTS);
    if (module == nullptr)
        return nullptr;
    if (sectionName == nullptr || sectionName[0] == '\0')
        sectionName = kLocalScriptName;

    // The returned object type stays referenced while the function is compiled. An engine
    // abandoned meanwhile keeps that reference with everything else of it.
    asITypeInfo* returnType =
        (returnTypeId & asTYPEID_MASK_OBJECT) != 0 ? m_engine->GetTypeInfoById(returnTypeId) : nullptr;
    if (returnType != nullptr)
        returnType->AddRef();
    asIScriptFunction* function = nullptr;
    const asDWORD flags = name != nullptr ? asCOMP_ADD_TO_MODULE : 0;
    int result = -1;
    if (!CompileGuarded(module, sectionName, text.c_str(), lineNumber - 1, flags, &function, result))
        return nullptr;
    if (returnType != nullptr)
        returnType->Release();
    return result >= 0 ? function : nullptr;
}

bool CASEngine::CopyReturnValue(asIScriptContext* context, void* result, int typeId)
{
    asIScriptEngine* engine = context->GetEngine();
    if ((typeId & asTYPEID_OBJHANDLE) != 0)
    {
        void* object = *static_cast<void**>(context->GetAddressOfReturnValue());
        *static_cast<void**>(result) = object;
        if (object != nullptr)
            engine->AddRefScriptObject(object, engine->GetTypeInfoById(typeId));
        return true;
    }
    if ((typeId & asTYPEID_MASK_OBJECT) != 0)
        return engine->AssignScriptObject(result, context->GetReturnObject(), engine->GetTypeInfoById(typeId)) >= 0;
    const void* address = context->GetAddressOfReturnValue();
    if (address == nullptr)
        return false;
    std::memcpy(result, address, static_cast<std::size_t>(engine->GetSizeOfPrimitiveType(typeId)));
    return true;
}

int CASEngine::ExecuteString(const char* code, void* result, int typeId)
{
    asIScriptFunction* function = CompileFunction(code, typeId, nullptr, 0);
    if (function == nullptr)
        return -1;
    asIScriptEngine* const engine = m_engine;

    // A script of this engine running on this thread lends its context (its state saved); a
    // running context of another engine cannot run this engine's function.
    asIScriptContext* active = asGetActiveContext();
    const bool nested = active != nullptr && active->GetEngine() == engine && active->PushState() >= 0;
    asIScriptContext* context = m_context;
    bool created = false;
    if (nested)
        context = active;
    else if (context == nullptr || context == active)
    {
        context = engine->CreateContext();
        created = true;
    }

    int returnCode = -1;
    if (context != nullptr)
    {
        returnCode = context->Prepare(function);
        if (returnCode >= 0)
        {
            returnCode = context->Execute();
            if (returnCode == asEXECUTION_FINISHED && result != nullptr && typeId != 0 &&
                !CopyReturnValue(context, result, typeId))
                returnCode = -1;
        }
        // The script this run is nested in gets its state back even when a compilation inside the
        // run abandoned the engine: the call returns into that script, which must end in order.
        if (nested)
        {
            context->PopState();
            // A stopped run stops the script it runs in as well, once the call returns there.
            if (returnCode == asEXECUTION_ABORTED)
                context->Abort();
        }
        else if (m_engine == engine)
            context->Unprepare();
        if (created && m_engine == engine)
            context->Release();
    }
    if (m_engine == engine)
        function->Release();
    return m_engine == engine ? returnCode : -1;
}

} // namespace Zorvik::AngelScriptEngine

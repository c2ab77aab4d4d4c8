#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include <cstring>
#include <string>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

namespace {

const char kLocalScriptName[] = "_LocalScript_";

// Keeps an object type referenced while a function returning it is compiled.
class CASTypeReference {
public:
    explicit CASTypeReference(asITypeInfo* type) : m_type(type)
    {
        if (m_type != nullptr)
            m_type->AddRef();
    }
    CASTypeReference(const CASTypeReference&) = delete;
    CASTypeReference& operator=(const CASTypeReference&) = delete;
    ~CASTypeReference()
    {
        if (m_type != nullptr)
            m_type->Release();
    }

private:
    asITypeInfo* m_type;
};

} // namespace

asIScriptFunction* CASEngine::CompileFunction(asIScriptEngine* engine, const char* code, int returnTypeId,
                                              asIScriptModule* module, const char* sectionName, int lineNumber,
                                              const char* name)
{
    if (engine == nullptr || code == nullptr)
        return nullptr;
    std::string text = returnTypeId != 0 ? engine->GetTypeDeclaration(returnTypeId, true) : "void";
    text += " ";
    text += name != nullptr ? name : kLocalScriptName;
    text += "() {\n";
    text += code;
    text += "\n;}";

    CASTypeReference keep((returnTypeId & asTYPEID_MASK_OBJECT) != 0 ? engine->GetTypeInfoById(returnTypeId) : nullptr);
    if (module == nullptr)
        module = engine->GetModule(kLocalScriptName, asGM_CREATE_IF_NOT_EXISTS);
    if (module == nullptr)
        return nullptr;
    if (sectionName == nullptr || sectionName[0] == '\0')
        sectionName = kLocalScriptName;

    asIScriptFunction* function = nullptr;
    const asDWORD flags = name != nullptr ? asCOMP_ADD_TO_MODULE : 0;
    if (module->CompileFunction(sectionName, text.c_str(), lineNumber - 1, flags, &function) < 0)
        return nullptr;
    return function;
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

int CASEngine::ExecuteString(asIScriptEngine* engine, const char* code, void* result, int typeId,
                             asIScriptModule* module, asIScriptContext* context)
{
    asIScriptFunction* function = CompileFunction(engine, code, typeId, module, nullptr, 0);
    if (function == nullptr)
        return -1;

    // A script of this engine running on this thread lends its context (its state saved); a
    // running context of another engine cannot run this engine's function.
    asIScriptContext* active = asGetActiveContext();
    const bool nested = active != nullptr && active->GetEngine() == engine && active->PushState() >= 0;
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
        if (nested)
        {
            context->PopState();
            // A stopped run stops the script it runs in as well, once the call returns there.
            if (returnCode == asEXECUTION_ABORTED)
                context->Abort();
        }
        else
            context->Unprepare();
        if (created)
            context->Release();
    }
    function->Release();
    return returnCode;
}

} // namespace Zorvik::AngelScriptEngine

#pragma once

#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace ZorvikTests {

// The base types in the order the skin script engine registers them, in "Zv", without names.
inline void RegisterBaseProxyTypes(AngelScript::asIScriptEngine* engine)
{
    using namespace Zorvik::AppEngineAngelScript;
    RegisterObjectProxyType(engine, nullptr, "Zv");
    RegisterEventProxyType(engine, nullptr, "Zv");
    RegisterConstParamProxyType(engine, nullptr, "Zv");
    RegisterParamProxyType(engine, nullptr, "Zv");
    RegisterConstCurveProxyType(engine, nullptr, "Zv");
    RegisterCurveProxyType(engine, nullptr, "Zv");
    RegisterConstSurfaceProxyType(engine, nullptr, "Zv");
    RegisterSurfaceProxyType(engine, nullptr, "Zv");
    RegisterConstPropertyProxyType(engine, nullptr, "Zv");
    RegisterPropertyProxyType(engine, nullptr, "Zv");
    RegisterConstStringProxyType(engine, nullptr, "Zv");
    RegisterStringProxyType(engine, nullptr, "Zv");
    RegisterActionProxyType(engine, nullptr, "Zv");
}

// A fresh engine with the base proxy types, whose log keeps every engine message and script
// exception, and a proxy tree that the test builds proxies into and exposes to scripts as
// global variables. The fixture holds the tree's first reference, as the skin script engine
// does; scripts go before the tree.
class CProxyScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace AngelScript;
        ASSERT_TRUE(engine.Init(&log));
        // Registrations made straight on the engine are reported here too.
        engine.GetEngine()->SetMessageCallback(asMETHOD(CProxyScriptFixture, RecordMessage), this, asCALL_THISCALL);
        RegisterBaseProxyTypes(engine.GetEngine());
        ASSERT_EQ(CountMessages("Error"), 0) << AllMessages();
        engine.GetEngine()->RegisterGlobalFunction("int treeReferences()",
                                                   asMETHOD(CProxyScriptFixture, GetTreeReferences),
                                                   asCALL_THISCALL_ASGLOBAL, this);
    }

    // As the skin script engine tears its scripts down: proxies disconnected (event callbacks
    // belong to the engine), the engine released, then the tree's first reference.
    void TearDown() override
    {
        if (tree != nullptr)
            tree->DisconnectAll();
        engine.Shutdown();
        if (tree != nullptr)
            tree->Release();
    }

    // A proxy constructed in a zero-filled block of the tree, as the engine builds them.
    template <class Proxy, class... A>
    Proxy* AddProxy(A... arguments)
    {
        void* block = Zorvik::AppEngineAngelScript::CASProxyTree::AllocateBlock(sizeof(Proxy));
        tree->AddBlock(block);
        return new (block) Proxy(tree, arguments...);
    }

    // "Zv::Param gain": the proxy as a script global.
    void Expose(const char* declaration, void* proxy)
    {
        ASSERT_TRUE(engine.RegisterGlobalProperty(declaration, proxy, &log)) << declaration << AllMessages();
    }

    bool Build(const char* code)
    {
        return engine.AddScriptSection("proxies", code, &log, 0) && engine.Build(&log);
    }

    bool Run(const char* code) { return engine.Execute(code, &log); }

    // Messages holding the text.
    int CountMessages(const char* text) const
    {
        int count = 0;
        for (int i = 0; i < log.GetMessageCount(); ++i)
            count += std::string(log.GetMessageAt(i)->text.GetString()).find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::string AllMessages() const
    {
        std::string text;
        for (int i = 0; i < log.GetMessageCount(); ++i)
            text += std::string("\n") + log.GetMessageAt(i)->text.GetString();
        return text;
    }

    int GetTreeReferences() const { return tree->GetRefCount(); }

    void RecordMessage(const AngelScript::asSMessageInfo* message)
    {
        const char* kind = message->type == AngelScript::asMSGTYPE_ERROR     ? "Error: "
                           : message->type == AngelScript::asMSGTYPE_WARNING ? "Warning: "
                                                                             : "";
        log.LogMessage(0, (std::string(kind) + message->message).c_str(), 0);
    }

    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AngelScriptEngine::CASEngine engine;
    Zorvik::AppEngineAngelScript::CASProxyTree* tree = new Zorvik::AppEngineAngelScript::CASProxyTree(4);
};

} // namespace ZorvikTests

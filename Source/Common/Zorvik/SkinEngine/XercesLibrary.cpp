#include "Zorvik/SkinEngine/XercesLibrary.h"

#include "Platform/System/HostCancellation.h"
#include "Zorvik/System/ModuleFunctions.h"

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <new>

namespace Zorvik::AppEngine {

using namespace XERCES_CPP_NAMESPACE;

namespace {

// The run-time name of the library the headers describe.
constexpr char kXercesLibraryName[] = "libxerces-c-3.2.so";

// Internal entities expand at most this many times in one document, which ends
// exponential-entity documents long before they cost anything.
constexpr XMLSize_t kEntityExpansionLimit = 1000;

// What the module calls of the library, found by the names its exports have in the platform's
// C++ ABI. That ABI passes the object of a constructor or a member function as a first
// argument, so both are called here as plain functions taking it first.
struct CXercesFunctions {
    void (*initialize)(const char* locale, const char* nlsHome, PanicHandler*, MemoryManager*) = nullptr;
    void (*terminate)() = nullptr;
    SAX2XMLReader* (*createReader)(MemoryManager*, XMLGrammarPool*) = nullptr;
    const XMLCh* loadExternalDtd = nullptr;
    const XMLCh* disableDefaultEntityResolution = nullptr;
    const XMLCh* securityManager = nullptr;
    void (*constructMemoryInput)(MemBufInputSource*, const XMLByte*, XMLSize_t, const char* bufferId, bool adopt,
                                 MemoryManager*) = nullptr;
    void (*destroyMemoryInput)(MemBufInputSource*) = nullptr;
    XMLFileLoc (*getProblemLine)(const SAXParseException*) = nullptr;
    XMLFileLoc (*getProblemColumn)(const SAXParseException*) = nullptr;

    bool Resolve(System::ModuleHandle module)
    {
        using System::ResolveModuleFunction;
        return ResolveModuleFunction(module, "_ZN11xercesc_3_216XMLPlatformUtils10InitializeEPKcS2_PNS_12PanicHandlerEPNS_13MemoryManagerE",
                                     initialize) &&
               ResolveModuleFunction(module, "_ZN11xercesc_3_216XMLPlatformUtils9TerminateEv", terminate) &&
               ResolveModuleFunction(module, "_ZN11xercesc_3_216XMLReaderFactory15createXMLReaderEPNS_13MemoryManagerEPNS_14XMLGrammarPoolE",
                                     createReader) &&
               ResolveModuleFunction(module, "_ZN11xercesc_3_26XMLUni23fgXercesLoadExternalDTDE", loadExternalDtd) &&
               ResolveModuleFunction(module, "_ZN11xercesc_3_26XMLUni38fgXercesDisableDefaultEntityResolutionE",
                                     disableDefaultEntityResolution) &&
               ResolveModuleFunction(module, "_ZN11xercesc_3_26XMLUni23fgXercesSecurityManagerE", securityManager) &&
               ResolveModuleFunction(module, "_ZN11xercesc_3_217MemBufInputSourceC1EPKhmPKcbPNS_13MemoryManagerE",
                                     constructMemoryInput) &&
               ResolveModuleFunction(module, "_ZN11xercesc_3_217MemBufInputSourceD1Ev", destroyMemoryInput) &&
               ResolveModuleFunction(module, "_ZNK11xercesc_3_217SAXParseException13getLineNumberEv", getProblemLine) &&
               ResolveModuleFunction(module, "_ZNK11xercesc_3_217SAXParseException15getColumnNumberEv", getProblemColumn);
    }
};

// The memory of the readers and inputs made here. The library's own default manager is not
// used: a program that links the library itself may hold that variable as a copy of its own,
// which the name found in the library does not reach.
class CXmlMemoryManager : public MemoryManager {
public:
    MemoryManager* getExceptionMemoryManager() override { return this; }
    void* allocate(XMLSize_t size) override { return ::operator new(size); }
    void deallocate(void* memory) override { ::operator delete(memory); }
};

class CXercesLibrary {
public:
    CXercesLibrary()
    {
        // Freed as the module goes, after the library's termination: a host that unloads the
        // module keeps nothing the module loaded for itself.
        m_module = System::LoadModule(kXercesLibraryName);
        if (m_module == nullptr || !m_functions.Resolve(m_module))
            return;
        // The library keeps a manager of its own for what it allocates itself: the process may
        // use it after the module is gone.
        try {
            m_functions.initialize("en_US", nullptr, nullptr, nullptr);
            m_initialized = true;
        } catch (const Platform::ThreadEnding&) {
            throw;
        } catch (...) {
            m_initialized = false;
        }
        if (m_initialized) {
            m_security = new SecurityManager();
            m_security->setEntityExpansionLimit(kEntityExpansionLimit);
        }
    }
    ~CXercesLibrary()
    {
        if (m_initialized) {
            delete m_security;
            m_functions.terminate();
        }
        System::FreeModule(m_module);
    }
    CXercesLibrary(const CXercesLibrary&) = delete;
    CXercesLibrary& operator=(const CXercesLibrary&) = delete;

    bool IsInitialized() const { return m_initialized; }
    const CXercesFunctions& Functions() const { return m_functions; }
    MemoryManager* GetMemoryManager() { return &m_memory; }
    // Read-only once made: readers of every thread may share it.
    SecurityManager* GetSecurityManager() const { return m_security; }

private:
    System::ModuleHandle m_module = nullptr;
    CXercesFunctions m_functions;
    CXmlMemoryManager m_memory;
    bool m_initialized = false;
    SecurityManager* m_security = nullptr;
};

CXercesLibrary& Library()
{
    static CXercesLibrary library;
    return library;
}

} // namespace

bool InitializeXercesLibrary()
{
    return Library().IsInitialized();
}

SAX2XMLReader* CreateSkinXmlReader()
{
    CXercesLibrary& library = Library();
    if (!library.IsInitialized())
        return nullptr;
    const CXercesFunctions& functions = library.Functions();
    SAX2XMLReader* reader = nullptr;
    try {
        reader = functions.createReader(library.GetMemoryManager(), nullptr);
        reader->setFeature(functions.loadExternalDtd, false);
        reader->setFeature(functions.disableDefaultEntityResolution, true);
        reader->setProperty(functions.securityManager, library.GetSecurityManager());
    } catch (const Platform::ThreadEnding&) {
        delete reader;
        throw;
    } catch (...) {
        delete reader;
        reader = nullptr;
    }
    return reader;
}

XMLFileLoc GetXmlProblemLine(const SAXParseException& problem)
{
    // Only a reader of the initialised library reports problems.
    return Library().Functions().getProblemLine(&problem);
}

XMLFileLoc GetXmlProblemColumn(const SAXParseException& problem)
{
    return Library().Functions().getProblemColumn(&problem);
}

CXmlMemoryInput::CXmlMemoryInput(const char* text, std::size_t size)
{
    CXercesLibrary& library = Library();
    if (!library.IsInitialized())
        return;
    library.Functions().constructMemoryInput(reinterpret_cast<MemBufInputSource*>(m_storage),
                                             reinterpret_cast<const XMLByte*>(text), size, "", false,
                                             library.GetMemoryManager());
    m_made = true;
}

CXmlMemoryInput::~CXmlMemoryInput()
{
    if (m_made)
        Library().Functions().destroyMemoryInput(std::launder(reinterpret_cast<MemBufInputSource*>(m_storage)));
}

const InputSource* CXmlMemoryInput::GetSource() const
{
    return m_made ? std::launder(reinterpret_cast<const MemBufInputSource*>(m_storage)) : nullptr;
}

} // namespace Zorvik::AppEngine

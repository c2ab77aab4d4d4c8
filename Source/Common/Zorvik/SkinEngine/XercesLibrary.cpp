#include "Zorvik/SkinEngine/XercesLibrary.h"

#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace Zorvik::AppEngine {

using namespace XERCES_CPP_NAMESPACE;

namespace {

// Internal entities expand at most this many times in one document, which ends
// exponential-entity documents long before they cost anything.
constexpr XMLSize_t kEntityExpansionLimit = 1000;

class CXercesLibrary {
public:
    CXercesLibrary()
    {
        try {
            XMLPlatformUtils::Initialize("en_US");
            m_initialized = true;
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
        if (!m_initialized)
            return;
        delete m_security;
        XMLPlatformUtils::Terminate();
    }
    CXercesLibrary(const CXercesLibrary&) = delete;
    CXercesLibrary& operator=(const CXercesLibrary&) = delete;

    bool IsInitialized() const { return m_initialized; }
    // Read-only once made: readers of every thread may share it.
    SecurityManager* GetSecurityManager() const { return m_security; }

private:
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
    if (!InitializeXercesLibrary())
        return nullptr;
    SAX2XMLReader* reader = nullptr;
    try {
        reader = XMLReaderFactory::createXMLReader();
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setProperty(XMLUni::fgXercesSecurityManager, Library().GetSecurityManager());
    } catch (...) {
        delete reader;
        reader = nullptr;
    }
    return reader;
}

} // namespace Zorvik::AppEngine

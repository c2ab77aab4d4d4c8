#pragma once

// Declarations only: the library is loaded at run time.
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>

XERCES_CPP_NAMESPACE_BEGIN
class SAX2XMLReader;
class SAXParseException;
XERCES_CPP_NAMESPACE_END

// The reader's headers define the vtable of the library's attribute definition lists in every
// file that includes them, naming three functions only the library itself calls (it uses its
// own copy of that vtable). Weak, the references let the module load without the library.
__asm__(".weak _ZN11xercesc_3_213XMLAttDefList9serializeERNS_16XSerializeEngineE\n\t"
        ".weak _ZNK11xercesc_3_213XMLAttDefList12getProtoTypeEv\n\t"
        ".weak _ZNK11xercesc_3_213XMLAttDefList14isSerializableEv");

namespace Zorvik::AppEngine {

// The XML library is loaded when the first document is read. With what it brings along (a
// network library with its TLS and Kerberos stacks, ICU) it made up most of the time a host
// spent loading the plug-in module, and the audio side never reads XML, nor does a host that
// only scans the module. Once loaded it stays until the module unloads.

// Loads and initialises the library once per process (message locale "en_US"); it is
// terminated and freed when the module unloads. False when the library could not be loaded or
// initialised.
bool InitializeXercesLibrary();

// A new SAX2 reader, owned by the caller, that reads what the document holds and nothing
// else: no external DTD or entity is loaded and entity expansion is bounded. Null when the
// library is not initialised or the reader cannot be made.
XERCES_CPP_NAMESPACE::SAX2XMLReader* CreateSkinXmlReader();

// The line and column of the document where the reader stood when it found a problem.
XMLFileLoc GetXmlProblemLine(const XERCES_CPP_NAMESPACE::SAXParseException& problem);
XMLFileLoc GetXmlProblemColumn(const XERCES_CPP_NAMESPACE::SAXParseException& problem);

// A document in memory as a reader's input, not copied: the text must outlive the reads.
class CXmlMemoryInput {
public:
    CXmlMemoryInput(const char* text, std::size_t size);
    ~CXmlMemoryInput();
    CXmlMemoryInput(const CXmlMemoryInput&) = delete;
    CXmlMemoryInput& operator=(const CXmlMemoryInput&) = delete;

    // Null when the library is not initialised.
    const XERCES_CPP_NAMESPACE::InputSource* GetSource() const;

private:
    // The library's input is made in place, by the library's own constructor.
    alignas(XERCES_CPP_NAMESPACE::MemBufInputSource) unsigned char m_storage[sizeof(XERCES_CPP_NAMESPACE::MemBufInputSource)];
    bool m_made = false;
};

} // namespace Zorvik::AppEngine

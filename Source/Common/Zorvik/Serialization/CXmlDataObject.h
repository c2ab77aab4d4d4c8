#pragma once

#include "Zorvik/Serialization/CXmlBaseDataObject.h"

#include <cstddef>
#include <memory>

namespace tinyxml2 {
class XMLDocument;
}

namespace Zorvik::Serialization {

// Owns the document behind an XML data object.
class CXmlDocHolder {
public:
    CXmlDocHolder();
    ~CXmlDocHolder();

    tinyxml2::XMLDocument& GetDocument() { return *m_document; }
    const tinyxml2::XMLDocument& GetDocument() const { return *m_document; }

private:
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
};

// A whole XML document seen as a stream over its root element: the stored form of states,
// presets, settings, object files and clipboard data. Files are UTF-8 without byte-order mark,
// indented by four spaces; texts are compact.
class CXmlDataObject : private CXmlDocHolder, public CXmlBaseDataObject {
public:
    // A declaration and an empty root element named rootName.
    CXmlDataObject(const char* rootName, int valueMode);
    // The other's root element and content, mode, context and incremental flag.
    CXmlDataObject(const CXmlDataObject& other);
    CXmlDataObject& operator=(const CXmlDataObject&) = delete;
    ~CXmlDataObject() override;

    // The largest file LoadFromFile reads (a preset, settings, a state, an object file).
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    // Replace the document; the stream moves to the first element, whatever its name. A failed
    // load leaves an empty document: every read and write fails until a load succeeds. Only a
    // regular file of at most kMaxFileBytes is read: a FIFO in its place or a file without end
    // fails the load at once.
    bool LoadFromFile(const char* path);
    // A length of SIZE_MAX reads up to the terminating zero.
    bool LoadFromText(const char* text, std::size_t length);
    // Written where the path points (a link's target, a device or a FIFO in place): either the
    // whole new file is in place or the previous file is left as it was; a file this user may
    // not write is never replaced.
    bool SaveToFile(const char* path) const;
    // The compact text, a new array for the caller.
    bool SaveToText(char** text) const;

private:
    CXmlDataObject(const char* rootName, int valueMode, void* context, bool incremental);
    bool TakeFirstElement(bool parsed);
};

} // namespace Zorvik::Serialization

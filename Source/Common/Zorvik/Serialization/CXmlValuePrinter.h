#pragma once

#include <tinyxml2.h>

#include <cstdio>

namespace Zorvik::Serialization {

// Prints a document so that the parser reads every text back as it was: a carriage return
// would come back as a line feed, and an element text made only of white space would come back
// empty. Such texts are written with character references; every other text is printed
// exactly as the plain printer prints it, so documents without them keep their form.
class CXmlValuePrinter : public tinyxml2::XMLPrinter {
public:
    explicit CXmlValuePrinter(std::FILE* file, bool compact) : XMLPrinter(file, compact) {}

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) override;
    bool Visit(const tinyxml2::XMLText& text) override;

private:
    void WriteEscaped(const char* text, bool attribute, bool allAsReferences);
};

} // namespace Zorvik::Serialization

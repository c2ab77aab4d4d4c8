#pragma once

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class SAX2XMLReader;
XERCES_CPP_NAMESPACE_END

namespace Zorvik::AppEngine {

// Initialises the XML library once per process (message locale "en_US"); it is terminated
// when the module unloads. False when the library could not be initialised.
bool InitializeXercesLibrary();

// A new SAX2 reader, owned by the caller, that reads what the document holds and nothing
// else: no external DTD or entity is loaded and entity expansion is bounded. Null when the
// library is not initialised or the reader cannot be made.
XERCES_CPP_NAMESPACE::SAX2XMLReader* CreateSkinXmlReader();

} // namespace Zorvik::AppEngine

#pragma once

#include "Zorvik/SkinEngine/CSkinParser.h"

namespace Zorvik::AppEngine {

// Writes back as XML text every element that no command handles, such as a picture of
// another XML vocabulary recorded inside a skin. The preprocessor still runs: repeats,
// templates and definitions are expanded as the content is played. Each element becomes a
// start tag and an end tag on lines of their own; character data is not kept.
class CSkinParserToXmlString : public CSkinParser {
public:
    explicit CSkinParserToXmlString(Core::IMessageLog* log) : CSkinParser(log) {}

    const char* GetText() const { return m_text.GetString(); }

protected:
    bool ExecuteStartElementCommand(const char* name, const Containers::IConstNamedAttributes& attributes,
                                    bool& handled) override;
    bool ExecuteEndElementCommand(const char* name, bool& handled) override;

private:
    Core::CCharString m_text;
};

} // namespace Zorvik::AppEngine

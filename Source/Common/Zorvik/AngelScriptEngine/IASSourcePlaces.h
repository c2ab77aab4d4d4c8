#pragma once

namespace Zorvik::Core {
class CCharString;
}

namespace Zorvik::AngelScriptEngine {

// Tells where a position that a script message gives (its section, row and column) stands in
// the script's own source, such as the character of a skin file's attribute that holds the
// script; the engine's owner knows where the texts it handed over came from.
class IASSourcePlaces {
public:
    // The place ("look.xml(12:7)"), and what the message adds when the place is not the
    // character's own (" (line 2, column 5 of its script)"); false leaves the message as the
    // engine words it.
    virtual bool DescribePlace(const char* section, int row, int column, Core::CCharString& place,
                               Core::CCharString& detail) = 0;

protected:
    ~IASSourcePlaces() = default;
};

} // namespace Zorvik::AngelScriptEngine

#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::AppEngine {

// The length in bytes of a string object's current text, for the ".length" sub-object.
class CStringLength {
public:
    // The string is not owned and may be null (length 0).
    explicit CStringLength(const DataModel::Objects::IConstCaptureString* text) : m_text(text) {}

    int GetLength() const;

private:
    const DataModel::Objects::IConstCaptureString* m_text;
};

} // namespace Zorvik::AppEngine

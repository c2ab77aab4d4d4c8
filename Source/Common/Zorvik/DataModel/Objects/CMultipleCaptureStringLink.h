#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TMultipleCaptureObjectLink.h"

namespace Zorvik::DataModel::Objects {

// Writes its source texts, joined in source order with a separator, into every target.
class CMultipleCaptureStringLink : public TMultipleCaptureObjectLink<IConstCaptureString, ICaptureString> {
public:
    // Null counts as the empty text; a new separator re-evaluates the link.
    void SetSeparator(const char* separator);
    const char* GetSeparator() const { return m_separator.GetString(); }

protected:
    void Update(IConstCaptureString* changed) override;

private:
    Core::CCharString m_separator;
};

} // namespace Zorvik::DataModel::Objects

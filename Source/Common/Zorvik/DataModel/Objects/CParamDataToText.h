#pragma once

#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"

namespace Zorvik::DataModel::Objects {

// A formatter that also knows the parameter it formats: besides "{value}" its template may
// hold "{min}", "{max}" and "{default}" (printed like the value), "{unit}", "{comment}" and
// "{name}" of the description, and "{text_value}", the description's own text of the value.
class CParamDataToText : public CParamValueToText {
public:
    CParamDataToText(const char* numberFormat, bool valueSuffix, const char* textTemplate);
    // Copies the formatting settings; the copy's description stays blank until assigned.
    CParamDataToText(const CParamDataToText& other);

    IParamValueToText* Clone() const override;
    // The description's own formatter first, then the description's type decide.
    bool TextToValue(const char* text, double& value) const override;

    // Keeps a copy of the description and notifies the change event.
    void AssignParamInfo(const IConstParamInfo& info);
    const IConstParamInfo& GetParamInfo() const { return m_info; }

protected:
    bool AppendPlaceholder(const char* placeholder, int length, double value, Core::CCharString& text) const override;

private:
    CParamInfo m_info;
};

} // namespace Zorvik::DataModel::Objects

#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/IParamInfo.h"

namespace Zorvik::DataModel::Objects {

// A text holding the ';'-separated names of a parameter's values: every new text rebuilds
// the enumeration formatter that the parameter's description shows its values with (the
// first entry names the minimum, rounded half away from zero). An empty text installs the
// fallback formatter when there is one.
class CParamTextEnumValueBuilderString : public virtual CCaptureString,
                                         public virtual TICaptureObjectWrapper<const char*, IConstStringInfo> {
public:
    // The description is not owned; the fallback formatter is.
    CParamTextEnumValueBuilderString(IParamInfo* param, IParamValueToText* fallback);
    CParamTextEnumValueBuilderString(const CParamTextEnumValueBuilderString&) = delete;
    CParamTextEnumValueBuilderString& operator=(const CParamTextEnumValueBuilderString&) = delete;
    ~CParamTextEnumValueBuilderString() override;

    void SetCaseSensitive(bool caseSensitive) { m_enumToText.SetCaseSensitive(caseSensitive); }
    // Installs the formatter of the current text again, so that the description tells its
    // users that its value texts changed (after the fallback formatter's format changed).
    void Rebuild() { RebuildTexts(GetValue()); }
    const CEnumToText& GetEnumToText() const { return m_enumToText; }

    // Lets the description go. A formatter of this object that the description still uses
    // is replaced by the description's own copy, so it outlives this object.
    void Disconnect() override;

protected:
    void SetText(const char* text) override;

private:
    void RebuildTexts(const char* text);
    void OnDescriptionChanged();
    int GetFirstValue() const;

    CEnumToText m_enumToText;
    IParamValueToText* m_fallback;
    IParamInfo* m_param;
    Core::TCommand<CParamTextEnumValueBuilderString, void> m_descriptionChanged;
};

} // namespace Zorvik::DataModel::Objects

#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

namespace Zorvik::DataModel::Objects {

// Names the values first, first + 1, ... with the entries of a ';'-separated list.
class CEnumToText : public virtual IParamValueToText {
public:
    CEnumToText(const char* list, int firstValue);
    CEnumToText(const CEnumToText& other);
    CEnumToText& operator=(const CEnumToText&) = delete;

    // Rounds half away from zero; a value without an entry gives "Out Of Bounds".
    void ValueToText(double value, char*& text) const override;
    // The index of the first equal entry, else the text read as an integer.
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    void SetTexts(const char* list, int firstValue);
    void SetCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }

    int GetFirstValue() const { return m_firstValue; }
    int GetCount() const { return m_texts.GetCount(); }
    bool IsCaseSensitive() const { return m_caseSensitive; }

private:
    Core::TDynamicVector<Core::CCharString> m_texts;
    int m_firstValue;
    bool m_caseSensitive = false;
};

} // namespace Zorvik::DataModel::Objects

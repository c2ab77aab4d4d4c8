#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

namespace Zorvik::DataModel::Objects {

// Formats values into a text template: "{value}" stands for the number, "{{" for one brace,
// and any other placeholder is kept as it is. Numbers are printed in the classic locale with
// a printf format holding exactly one real conversion; a format that holds anything else is
// replaced by "%.2f", so texts from skins never reach printf unchecked.
class CParamValueToText : public virtual IParamValueToText {
public:
    CParamValueToText(const char* numberFormat, bool valueSuffix, const char* textTemplate);
    // Copies every setting except the value format, with an event of its own.
    CParamValueToText(const CParamValueToText& other);
    CParamValueToText& operator=(const CParamValueToText&) = delete;

    void ValueToText(double value, char*& text) const override;
    // Reads a real number; with the value suffix on, a unit-prefix letter after it scales it.
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    // Each setter notifies the change event only when its setting changes.
    void SetTextTemplate(const char* textTemplate);
    void SetUseUnitPrefixes(bool use);
    void SetDropTrailingZeros(bool drop);
    // -1 turns the rounding off.
    void SetSignificantDigits(int digits);
    void SetAddSpaceAfterValue(bool add);
    // Also derives the value format: the number format without its leading '%'.
    void SetNumberFormat(const char* numberFormat);
    // The precision part as a skin writes it (".2" gives "%.2f"); a text that fails
    // IsNumberFormatText clears the value format and selects "%.1f".
    void SetValueFormat(const char* valueFormat);

    const char* GetTextTemplate() const { return m_textTemplate.GetString(); }
    const char* GetNumberFormat() const { return m_numberFormat.GetString(); }
    const char* GetValueFormat() const { return m_valueFormat.GetString(); }
    bool GetUseUnitPrefixes() const { return m_valueSuffix; }
    int GetSignificantDigits() const { return m_significantDigits; }
    bool GetDropTrailingZeros() const { return m_dropTrailingZeros; }
    bool GetAddSpaceAfterValue() const { return m_addSpaceAfterValue; }
    Core::IEventProvider* GetChangedEvent() { return &m_changed; }

    // Whether formatting fills the placeholder (braces included) rather than keeping it as it is.
    bool FillsPlaceholder(const char* placeholder) const;
    // The template's placeholders that formatting keeps as they are, each once in the order they
    // come, separated by ", "; empty when it fills them all.
    Core::CCharString ListUnfilledPlaceholders() const;

    // True for the empty text, and for a text that starts with one of ".#+- 0123456789" and
    // makes "%" + text + "f" a format of one real number.
    static bool IsNumberFormatText(const char* text);

protected:
    // Appends the value printed with every number setting (rounding, unit prefix, format,
    // trailing zeros, space): what "{value}" stands for, for formatters with more placeholders.
    void FormatNumber(double value, Core::CCharString& text) const;
    // Appends what a placeholder (braces included) stands for; false for a placeholder it does
    // not know, which is then kept as it is.
    virtual bool AppendPlaceholder(const char* placeholder, int length, double value, Core::CCharString& text) const;
    void NotifyChanged() { m_changed.Notify(); }

private:

    Core::CCharString m_textTemplate;
    Core::CCharString m_numberFormat;
    Core::CCharString m_valueFormat;
    bool m_valueSuffix;
    Core::CEventProvider m_changed;
    int m_significantDigits = -1;
    bool m_dropTrailingZeros = false;
    bool m_addSpaceAfterValue = false;
};

} // namespace Zorvik::DataModel::Objects

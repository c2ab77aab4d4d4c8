#pragma once

namespace Zorvik::DataModel::Objects {

// Turns a parameter value into the text shown to the user and typed text back into a value.
class IParamValueToText {
public:
    // text receives a new array-allocated text that the caller owns.
    virtual void ValueToText(double value, char*& text) const = 0;
    // True when the text was understood; value is written only then.
    virtual bool TextToValue(const char* text, double& value) const = 0;
    virtual IParamValueToText* Clone() const = 0;
    virtual ~IParamValueToText() = default;
};

} // namespace Zorvik::DataModel::Objects

#pragma once

namespace Zorvik::Math {
class IFunction;
}

namespace Zorvik::Audio::Plugin {
class IMIDICCSetting;
}

namespace Zorvik::DataModel::Objects {

// The forward and inverse shaping functions of a response-curve number: shared library
// instances that the caller never deletes. 3, 6, 9 and every number above 12 are linear.
void GetResponseCurveFunctions(unsigned int curve, Math::IFunction*& forward, Math::IFunction*& inverse);

class IConstParamInfo;

// The parameter value at a control position, through the description's position mapper;
// linear over its range without one.
double ParamPositionToValue(const IConstParamInfo& info, double position);

// A parameter value as a position in 0..1 within the setting's minimum and maximum, shaped by
// the inverse of the setting's curve; values outside that range give 0 or 1. MIDI scales the
// position by 127, host automation takes it as it is.
double ValueToMappedPosition(const IConstParamInfo& info, const Audio::Plugin::IMIDICCSetting& setting, double value);
// The parameter value at a position (not limited), shaped by the setting's curve: the inverse
// of ValueToMappedPosition within the setting's range.
double MappedPositionToValue(const IConstParamInfo& info, const Audio::Plugin::IMIDICCSetting& setting,
                             double position);

} // namespace Zorvik::DataModel::Objects

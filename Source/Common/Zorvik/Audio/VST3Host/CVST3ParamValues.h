#pragma once

#include "Zorvik/Serialization/ISerializable.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <utility>
#include <vector>

namespace Zorvik::Audio::VST3Host {

// A hosted VST 3 plug-in's "params" record: the controller's values of the parameters a host
// may set, as "count", then "id<i>" and "value<i>" (normalized) for each.
class CVST3ParamValues : public virtual Serialization::ISerializable {
public:
    using Values = std::vector<std::pair<Steinberg::Vst::ParamID, double>>;

    // Reading appends to the values; a count beyond the maximum is damage, and reads nothing.
    CVST3ParamValues(Values& values, int maxCount) : m_values(values), m_maxCount(maxCount) {}

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Entries without both fields, or with a value outside 0 to 1, are left out.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Values& m_values;
    int m_maxCount;
};

} // namespace Zorvik::Audio::VST3Host

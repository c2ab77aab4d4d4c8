#pragma once

namespace Zorvik::Serialization {
class IReadDataStream;
class IWriteDataStream;
} // namespace Zorvik::Serialization

// The stored form shared by the constant classes: one double under "value".
namespace Zorvik::Math::ConstantValue {

bool Write(Serialization::IWriteDataStream& stream, double value);
// A complete stream without "value" resets the value to 0 and fails; an incremental one keeps
// it and succeeds.
bool Read(const Serialization::IReadDataStream& stream, double& value);

} // namespace Zorvik::Math::ConstantValue

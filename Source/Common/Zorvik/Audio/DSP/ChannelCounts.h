#pragma once

namespace Zorvik::Audio::DSP {

class IIOConfiguration;

// A side without channels takes the other side's count; with none on either side, both are
// stereo.
void CompleteChannelCounts(int& inputs, int& outputs);
// The configuration's numbers of input and output channels, completed as above.
void GetChannelCounts(const IIOConfiguration& configuration, int& inputs, int& outputs);

} // namespace Zorvik::Audio::DSP

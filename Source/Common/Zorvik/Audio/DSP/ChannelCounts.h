#pragma once

namespace Zorvik::Audio::DSP {

// A side without channels takes the other side's count; with none on either side, both are
// stereo.
void CompleteChannelCounts(int& inputs, int& outputs);

} // namespace Zorvik::Audio::DSP

#include "Zorvik/Audio/DSP/ChannelCounts.h"

namespace Zorvik::Audio::DSP {

void CompleteChannelCounts(int& inputs, int& outputs)
{
    if (inputs == 0)
        inputs = outputs;
    if (outputs == 0)
        outputs = inputs;
    if (inputs == 0 && outputs == 0) {
        inputs = 2;
        outputs = 2;
    }
}

} // namespace Zorvik::Audio::DSP

/*
 * Derives usable input and output channel counts from a configuration, filling a zero side from
 * the other.
 */
#include "Zorvik/Audio/DSP/ChannelCounts.h"

#include "Zorvik/Audio/DSP/IIOConfiguration.h"

namespace Zorvik::Audio::DSP {

void CompleteChannelCounts(int& inputs, int& outputs)
{
    if (inputs == 0)
        inputs = outputs;
    // Sees the inputs as already completed: (0, 6) became (6, 6) above, (1, 0) becomes (1, 1)
    // here.
    if (outputs == 0)
        outputs = inputs;
    if (inputs == 0 && outputs == 0) {
        inputs = 2;
        outputs = 2;
    }
}

void GetChannelCounts(const IIOConfiguration& configuration, int& inputs, int& outputs)
{
    inputs = configuration.GetInputs().GetCount();
    outputs = configuration.GetOutputs().GetCount();
    CompleteChannelCounts(inputs, outputs);
}

} // namespace Zorvik::Audio::DSP

/*
 * Sizes the input and output setting collections once; a negative count becomes zero.
 */
#include "Zorvik/Audio/Plugin/CMIDIController.h"

namespace Zorvik::Audio::Plugin {

CMIDIController::CMIDIController(int inputCount, int outputCount)
    : m_input(inputCount > 0 ? inputCount : 0), m_output(outputCount > 0 ? outputCount : 0)
{
}

} // namespace Zorvik::Audio::Plugin

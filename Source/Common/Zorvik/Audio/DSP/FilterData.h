#pragma once

#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Audio/DSP/IFilterProperties.h"
#include "Zorvik/Audio/MIDI/IConstMIDIEvent.h"
#include "Zorvik/Containers/IVector.h"

namespace Zorvik::Audio::MIDI {
class IMIDITarget;
}

namespace Zorvik::Audio::DSP {

class ITransportInfo;

// How a filter is set up.
struct FilterSetupData {
    // Set every input object to its default value.
    bool applyDefaults = true;
    // Largest number of sample frames a block will carry; -1 when unknown.
    int maxBlockSize = -1;
    // Number of value variations per block the caller's property sets are sized for.
    int variationsCount = 2;
    // Index of the I/O configuration; -1 selects the main configuration.
    int ioConfigurationIndex = -1;
    // Channels to use; negative means all of the configuration's.
    int inputsCount = -1;
    int outputsCount = -1;
    // The host renders offline: it processes as soon as the set-up returns and wants every block
    // processed, so a filter finishes what the set-up starts before it returns, however long
    // that takes within its own bounds.
    bool offline = false;
};

// One block, built by the caller for one call; the filter keeps none of its pointers.
struct FilterProcessData {
    Containers::IVector<IAudioStream>* inputs = nullptr;
    Containers::IVector<IAudioStream>* outputs = nullptr;
    int samplesCount = 0;
    // Input values of this block; null when nothing changed.
    const IConstFilterPropertiesVariations* variations = nullptr;
    // Time stamps in samples from the block's start.
    const Containers::IConstVector<MIDI::IConstMIDIEvent>* midiInput = nullptr;
    MIDI::IMIDITarget* midiOutput = nullptr;
    // Null when the host offers no transport.
    const ITransportInfo* transport = nullptr;
};

} // namespace Zorvik::Audio::DSP

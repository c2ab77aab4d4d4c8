// Reads the input event one past the last valid index.
void processBlock(BlockData& data) {
  MidiEvent e = data.inputMidiEvents[data.inputMidiEvents.length];
}

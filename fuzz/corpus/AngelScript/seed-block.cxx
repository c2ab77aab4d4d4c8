// Doubles the samples, writes a tiny number, an infinity and a NaN into channel 1, then queues two
// MIDI events.
void processBlock(BlockData& data) {
  for (uint c = 0; c < data.samples.length(); ++c)
    for (uint n = 0; n < data.samplesToProcess; ++n) data.samples[c][n] *= 2;
  data.samples[1][0] = 1e-40; data.samples[1][1] = 1e308 * 10; data.samples[1][2] = sqrt(-1.0);
  MidiEvent e; e.byte0 = 0x90; e.byte1 = 60; e.byte2 = 100;
  data.outputMidiEvents.push(e);
  e.timeStamp = 10; e.byte2 = 0; data.outputMidiEvents.push(e);
}

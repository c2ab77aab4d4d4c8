// Halves the samples, then sets the beginParamValues handle to null.
void processBlock(BlockData& data) {
  for (uint c = 0; c < data.samples.length(); ++c)
    for (uint n = 0; n < data.samplesToProcess; ++n) data.samples[c][n] *= 0.5;
  @data.beginParamValues = null;
}

// Scales each input channel by 0.5 plus the first parameter.
array<double> inputParameters(1);
void processSample(array<double>& s) {
  for (uint c = 0; c < audioInputsCount; ++c) s[c] = s[c] * (0.5 + inputParameters[0]);
}

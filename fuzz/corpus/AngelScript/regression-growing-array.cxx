// Doubles a global array without end: 1, 2, 4, 8 elements.
array<double> grown(1);
void processBlock(BlockData& data) {
  while (true) grown.resize(grown.length() * 2);
}

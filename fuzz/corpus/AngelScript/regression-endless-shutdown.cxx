// Processing returns at once, while shutdown loops without end.
void processBlock(BlockData& data) {}
void shutdown() { while (true) {} }

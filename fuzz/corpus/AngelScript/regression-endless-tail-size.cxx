// The tail size query loops for ever, never reaching its return.
void processBlock(BlockData& data) {}
int getTailSize() { while (true) {} return 0; }

// Initialisation succeeds if the dictionary gives back the stored 1.
dictionary d;
array<string> inputStrings(1);
bool initialize() { d.set("k", 1); return int(d["k"]) == 1; }
void reset() {}
void processBlock(BlockData& data) { data.transport.bpm; }

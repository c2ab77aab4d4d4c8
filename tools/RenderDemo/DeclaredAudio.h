#pragma once

#include <cstdint>

namespace ZorvikRender {

// What the header of a WAV (RIFF, RIFX, RF64) or AIFF file declares of its audio data, and what
// of it the file holds. libsndfile reads a file whose data was cut as a shorter file and says
// nothing: a half-copied input would pass for a good one.
struct CDeclaredAudio {
    std::uint64_t declaredBytes = 0;
    std::uint64_t presentBytes = 0;
};

// False when the file is of another kind, its data chunk is not found, or its header leaves the
// data's length open: a writer that could not go back to its header (a recorder writing to a
// pipe) leaves a placeholder there (0x7FFFF000, 0x7FFFFFFF, 0xFFFFFFFF, sox's for an AIFF
// stream), meaning "to the end of the file". The container's own size is not read: a writer
// leaves it open alike. Reads the file's chunk headers only; the caller keeps it for regular
// files, as a FIFO would lose what is read.
bool ReadDeclaredAudio(const char* path, CDeclaredAudio& audio);

} // namespace ZorvikRender

#pragma once

// Declarations only: the library is loaded at run time.
#include <sndfile.h>

namespace Zorvik::Audio {

// libsndfile, loaded when the first audio file is written. With the codecs it brings along
// (FLAC, Vorbis, Opus, MPEG) it is a fifth of the libraries a host would otherwise load with
// the plug-in module, for a file that a plug-in instance seldom writes. Once loaded it stays
// for the rest of the process.
struct CSndfileLibrary {
    // The functions, or null when the library cannot be loaded: no file is written then.
    static const CSndfileLibrary* Get();

    decltype(&sf_open) open = nullptr;
    decltype(&sf_command) command = nullptr;
    decltype(&sf_write_float) writeFloat = nullptr;
    decltype(&sf_close) close = nullptr;
};

} // namespace Zorvik::Audio

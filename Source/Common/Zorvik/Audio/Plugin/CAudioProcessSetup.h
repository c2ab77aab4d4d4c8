#pragma once

namespace Zorvik::Audio::Plugin {

// How a hosted processor is to be prepared.
struct CAudioProcessSetup {
    // The set-up follows the installation of a newly loaded plug-in.
    bool afterLoad = false;
    // Below 1: no size given; the processors then use DefaultBlockSize.
    int maxBlockSize = 0;
    int mode = 2;
    // An index into the processor's configurations; negative or past the last lets the
    // processor choose.
    int configurationIndex = -1;
    // Negative: all the processor offers.
    int inputsCount = -1;
    int outputsCount = -1;

    static constexpr int DefaultBlockSize = 1024;
};

} // namespace Zorvik::Audio::Plugin

#pragma once

#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Containers/IVector.h"

// The block operations on channels that filters, the bypass manager and the plug-in run on
// the audio thread. None of them allocates, and none reads or writes outside a stream: a
// stream with a stride other than 0 is only touched below its size, and samples a shorter
// source does not have read as zero.
namespace Zorvik::Audio::DSP {

using ConstAudioStreams = Containers::IConstVector<IAudioStream>;
using AudioStreams = Containers::IVector<IAudioStream>;

// Copies n samples. A silent source of at least n samples into a destination of exactly n
// samples only marks the destination silent; a destination of stride 0 takes one sample; a
// source without buffer reads as zero.
void CopyStream(const IAudioStream& source, IAudioStream& destination, int n);
// Source i into destination i; destinations without a source are cleared (ClearStreamStart).
void CopyStreams(const ConstAudioStreams& sources, AudioStreams& destinations, int n);
// As CopyStreams, but destinations without a source take the last source (mono to stereo).
void CopyStreamsDuplicatingLast(const ConstAudioStreams& sources, AudioStreams& destinations, int n);

// Adds n source samples into the destination; a silent source adds nothing.
void MixStream(const IAudioStream& source, IAudioStream& destination, int n);
void MixStreamsDuplicatingLast(const ConstAudioStreams& sources, AudioStreams& destinations, int n);

// Zeroes the samples and marks the stream silent.
void ClearStream(IAudioStream& stream);
void ClearStreams(AudioStreams& streams);
// n equal to the size marks the stream silent; otherwise the first n samples are zeroed and
// the stream is left audible.
void ClearStreamStart(IAudioStream& stream, int n);
void ClearStreamsStart(AudioStreams& streams, int n);

// True when no stream has a sample whose magnitude exceeds the threshold.
bool AreStreamsSilent(const ConstAudioStreams& streams, float threshold);
// The largest number of samples, over the streams, up to the last one above the threshold.
int GetAudibleLength(const ConstAudioStreams& streams, float threshold);
// Compares the first n samples (n < 0: the larger size); NaN on either side counts as equal.
bool StreamsEqual(const IAudioStream& a, const IAudioStream& b, int n);

// Writes from + gain * (to - from) into each destination channel over n samples, the gain
// moving by increment per sample within 0 .. 1 and starting from the stored gain in every
// channel; a missing from or to channel reads as zero; zero and denormal results are written
// as +0. Stores the gain the last channel reached and answers true while it is strictly
// between 0 and 1. maxChannels < 0: every destination channel.
bool CrossfadeStreams(const ConstAudioStreams& from, const ConstAudioStreams& to, AudioStreams& destination, int n,
                      float& gain, float increment, int maxChannels);

} // namespace Zorvik::Audio::DSP

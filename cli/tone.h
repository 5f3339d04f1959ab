// The test tone: a pure sine as a mono 24-bit WAV file, written by libsndfile.
#pragma once

#include <string>

namespace cli {

// The rate when none is asked for, and the higher ones taken for a tone too
// high for it: a tone must stay below TONE_BAND of the rate.
inline constexpr int DEFAULT_RATE = 48000;
inline constexpr int HIGH_RATES[] = {96000, 192000};
inline constexpr double TONE_BAND = 0.45;
inline constexpr double FADE_SECONDS = 0.010;  // in and out, against clicks

// The lowest of the default and the high rates that holds a tone of hz, or 0
// when none does.
int rate_for(double hz);

struct ToneRequest {
    double hz;
    double seconds;
    int rate;
    double level_dbfs;  // the sine's peak
};

// Sample n of the tone, before the fades, as a fraction of full scale. The
// phase is worked out afresh for each sample, so that it never drifts.
double tone_sample(const ToneRequest& tone, long long n);

// The number of frames in the file.
long long tone_frames(const ToneRequest& tone);

// Writes the WAV file to path, or to standard output when path is empty;
// false with a message when it cannot.
bool write_tone(const ToneRequest& tone, const std::string& path, std::string& message);

// Whether this build can write WAV files.
bool tone_available();

}  // namespace cli

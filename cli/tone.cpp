// The test tone, written with libsndfile, loaded only when a tone is written. To a file it is written directly;
// to standard output, which may be a pipe that cannot seek back to the WAV
// header, it is written twice: once with silence to learn the header as
// libsndfile finishes it, then for real, streamed, with that header in front.
#include "tone.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef NULDEV_HAVE_SNDFILE
#include "sndfile_library.h"
#endif

namespace cli {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double FULL_SCALE = 8388607.0;  // 24-bit PCM
constexpr long long BLOCK = 4096;         // frames written at a time

// The fade's gain at frame n of frames: a raised cosine over FADE_SECONDS at
// each end, 1 between.
double fade(const ToneRequest& tone, long long n, long long frames) {
    const double fade_frames = FADE_SECONDS * tone.rate;
    const double from_edge = static_cast<double>(std::min(n, frames - 1 - n));
    if (from_edge >= fade_frames) return 1.0;
    const double s = std::sin(PI / 2 * from_edge / fade_frames);
    return s * s;
}

// Frame n as libsndfile's int: the 24-bit sample in the top three bytes.
// Unused in a build without libsndfile.
[[maybe_unused]] int pcm(const ToneRequest& tone, long long n, long long frames) {
    const double x = tone_sample(tone, n) * fade(tone, n, frames);
    return static_cast<int>(std::lround(x * FULL_SCALE)) * 256;
}

}  // namespace

int rate_for(double hz) {
    if (hz < TONE_BAND * DEFAULT_RATE) return DEFAULT_RATE;
    for (int rate : HIGH_RATES)
        if (hz < TONE_BAND * rate) return rate;
    return 0;
}

double tone_sample(const ToneRequest& tone, long long n) {
    // cycles = n x hz / rate, with the whole hertz counted exactly in
    // integers and only the fraction of a hertz in floating point, so that
    // the phase at the last sample is as exact as at the first.
    const double whole = std::floor(tone.hz);
    const long long rate = tone.rate;
    const long long turns = (n % rate) * static_cast<long long>(whole) % rate;
    const double part = std::fmod(static_cast<double>(n) * (tone.hz - whole), static_cast<double>(rate));
    const double cycles = std::fmod((static_cast<double>(turns) + part) / static_cast<double>(rate), 1.0);
    return std::pow(10.0, tone.level_dbfs / 20.0) * std::sin(2 * PI * cycles);
}

long long tone_frames(const ToneRequest& tone) { return std::llround(tone.seconds * tone.rate); }

#ifdef NULDEV_HAVE_SNDFILE
namespace {

// A file libsndfile sees as seekable. Writes at or past the stream's end go
// out in order; those before it (the header, rewritten at the close) are
// compared against or taken from the header the silent run finished with.
struct Stream {
    std::FILE* out = nullptr;  // nullptr: the silent run, which keeps only the header's bytes
    std::vector<unsigned char> head;  // the finished file's first bytes
    sf_count_t data_start = 0;        // where the samples begin
    sf_count_t position = 0;
    sf_count_t length = 0;
    sf_count_t emitted = 0;
    bool failed = false;
};

constexpr sf_count_t HEAD_KEPT = 65536;

sf_count_t stream_length(void* user) { return static_cast<Stream*>(user)->length; }

sf_count_t stream_seek(sf_count_t offset, int whence, void* user) {
    Stream& s = *static_cast<Stream*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s.position : s.length;
    s.position = base + offset;
    return s.position;
}

sf_count_t stream_read(void*, sf_count_t, void*) { return 0; }

sf_count_t stream_tell(void* user) { return static_cast<Stream*>(user)->position; }

sf_count_t stream_write(const void* data, sf_count_t count, void* user) {
    Stream& s = *static_cast<Stream*>(user);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::vector<unsigned char> out;
    for (sf_count_t i = 0; i < count; ++i) {
        const sf_count_t at = s.position + i;
        if (!s.out) {
            if (at < HEAD_KEPT) {
                if (static_cast<sf_count_t>(s.head.size()) <= at) s.head.resize(static_cast<std::size_t>(at + 1));
                s.head[static_cast<std::size_t>(at)] = bytes[i];
            }
        } else if (at >= s.emitted + static_cast<sf_count_t>(out.size())) {
            if (at != s.emitted + static_cast<sf_count_t>(out.size())) {
                s.failed = true;  // a gap: not a stream
                return 0;
            }
            out.push_back(at < s.data_start ? s.head[static_cast<std::size_t>(at)] : bytes[i]);
        }
        // else: the header again, already sent as finished
    }
    if (!out.empty()) {
        if (std::fwrite(out.data(), 1, out.size(), s.out) != out.size()) {
            s.failed = true;
            return 0;
        }
        s.emitted += static_cast<sf_count_t>(out.size());
    }
    s.position += count;
    if (s.position > s.length) s.length = s.position;
    return count;
}

SF_INFO wav_info(const ToneRequest& tone) {
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = tone.rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    return info;
}

// Writes every frame to file, silent or the tone; false when one fails. A
// stream learns where the samples begin from the first block.
bool write_frames(const SndfileLibrary& sf, SNDFILE* file, const ToneRequest& tone, bool silent,
                  Stream* stream = nullptr) {
    const long long frames = tone_frames(tone);
    std::vector<int> block(static_cast<std::size_t>(BLOCK));
    for (long long first = 0; first < frames; first += BLOCK) {
        const long long count = std::min(BLOCK, frames - first);
        for (long long i = 0; i < count; ++i) block[static_cast<std::size_t>(i)] = silent ? 0 : pcm(tone, first + i, frames);
        if (sf.write_int(file, block.data(), count) != count) return false;
        if (stream && first == 0) stream->data_start = stream->length - count * 3;
    }
    return true;
}

bool to_stream(const SndfileLibrary& sf, const ToneRequest& tone, std::string& message) {
    SF_VIRTUAL_IO io{stream_length, stream_seek, stream_read, stream_write, stream_tell};
    Stream silent;
    SF_INFO info = wav_info(tone);
    SNDFILE* file = sf.open_virtual(&io, SFM_WRITE, &info, &silent);
    const bool made = file && write_frames(sf, file, tone, true, &silent);
    const sf_count_t samples = silent.length - silent.data_start;  // and a pad byte after an odd count
    if (!file || sf.close(file) != 0 || !made || samples < tone_frames(tone) * 3 || samples > tone_frames(tone) * 3 + 1) {
        message = std::string("cannot make the WAV file: ") + sf.strerror(nullptr);
        return false;
    }
    Stream real;
    real.out = stdout;
    real.head = silent.head;
    real.data_start = silent.data_start;
    info = wav_info(tone);
    file = sf.open_virtual(&io, SFM_WRITE, &info, &real);
    const bool written = file && write_frames(sf, file, tone, false);
    if (file) sf.close(file);
    if (written && !real.failed && real.emitted == silent.length && std::fflush(stdout) == 0) return true;
    message = std::string("cannot write standard output: ") + (errno ? std::strerror(errno) : "write error");
    return false;
}

bool to_file(const SndfileLibrary& sf, const ToneRequest& tone, const std::string& path, std::string& message) {
    SF_INFO info = wav_info(tone);
    errno = 0;
    SNDFILE* file = sf.open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // The system's reason where there is one, as other programs give it.
        message = "cannot write " + path + ": " + (errno ? std::strerror(errno) : sf.strerror(nullptr));
        return false;
    }
    const bool written = write_frames(sf, file, tone, false);
    const int closed = sf.close(file);
    if (written && closed == 0) return true;
    message = "cannot write " + path + ": " + sf.error_number(closed);
    return false;
}

}  // namespace

bool tone_available() { return true; }

bool write_tone(const ToneRequest& tone, const std::string& path, std::string& message) {
    const SndfileLibrary* sf = sndfile_library(message);
    if (!sf) return false;
    errno = 0;
    return path.empty() ? to_stream(*sf, tone, message) : to_file(*sf, tone, path, message);
}

#else

bool tone_available() { return false; }

bool write_tone(const ToneRequest&, const std::string&, std::string& message) {
    message = "this build of nuldev writes no WAV files (it was built without libsndfile)";
    return false;
}

#endif

}  // namespace cli

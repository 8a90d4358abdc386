// Writes the demo's sounds as 16-bit mono WAV files, so the game has real sounds without authored audio.
// Usage: sound_generator <output folder> <name>...   Every name must be one this program knows.
// Everything is synthesised from fixed seeds, so every build writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int EffectRate = 44100;
constexpr int MusicRate = 22050;

struct Sound {
    int rate;
    std::vector<float> samples;
};

// A small deterministic noise source (xorshift32), in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : m_State(seed) {}
    float Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_State;
};

std::vector<float> Silence(double seconds, int rate) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
}

// A sine sweep from `from` to `to` Hz (exponential), with a quick attack and a decay to silence.
Sound Chirp(double seconds, double from, double to, float level) {
    Sound s{EffectRate, Silence(seconds, EffectRate)};
    double phase = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(s.samples.size());
        const double hertz = from * std::pow(to / from, t);
        phase += 2 * Pi * hertz / EffectRate;
        const double envelope = std::min(1.0, t * 40) * (1 - t);
        s.samples[i] = level * static_cast<float>(std::sin(phase) * envelope);
    }
    return s;
}

// Noise through a one-pole low-pass (smaller `smoothing` is darker) under an attack / decay envelope.
Sound Burst(double seconds, double smoothing, double attack, uint32_t seed, float level) {
    Sound s{EffectRate, Silence(seconds, EffectRate)};
    Noise noise(seed);
    double filtered = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(s.samples.size());
        filtered += smoothing * (noise.Next() - filtered);
        const double envelope = t < attack ? t / attack : std::pow(1 - (t - attack) / (1 - attack), 2);
        s.samples[i] = level * static_cast<float>(filtered * envelope);
    }
    return s;
}

// One note added into `out`: a sine with a touch of its octave, a short attack and an exponential decay
// that ends inside the note, so loops built from notes wrap without a click.
void AddNote(std::vector<float>& out, int rate, double start, double length, double hertz, float level,
             double brightness = 0.25) {
    const size_t first = static_cast<size_t>(std::lround(start * rate));
    const size_t count = static_cast<size_t>(std::lround(length * rate));
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double u = static_cast<double>(i) / static_cast<double>(count);
        const double envelope = std::min(1.0, t / 0.01) * std::exp(-4.0 * u) * (1 - u);
        const double wave = std::sin(2 * Pi * hertz * t) + brightness * std::sin(4 * Pi * hertz * t);
        out[first + i] += level * static_cast<float>(wave * envelope);
    }
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A looping track: 16 beats at 120 bpm (8 s), a melody of one note per beat (0 = rest) over a bass line of
// one note per two beats. Every track has the same length, so tracks started together stay in step.
Sound Tune(const std::vector<int>& melody, const std::vector<int>& bass, float melodyLevel, double brightness) {
    constexpr double Beat = 0.5;
    Sound s{MusicRate, Silence(16 * Beat, MusicRate)};
    for (size_t i = 0; i < melody.size(); ++i)
        if (melody[i])
            AddNote(s.samples, MusicRate, static_cast<double>(i) * Beat, Beat, Midi(melody[i]), melodyLevel,
                    brightness);
    for (size_t i = 0; i < bass.size(); ++i)
        if (bass[i])
            AddNote(s.samples, MusicRate, static_cast<double>(i) * 2 * Beat, 2 * Beat, Midi(bass[i]), 0.3f, 0.1);
    return s;
}

// A steady tone of whole cycles in one second, for looping: `partials` are (harmonic, level) pairs.
Sound Drone(double hertz, const std::vector<std::pair<int, double>>& partials, float level) {
    Sound s{EffectRate, Silence(1.0, EffectRate)};
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / EffectRate;
        double value = 0;
        for (const auto& [harmonic, amount] : partials)
            value += amount * std::sin(2 * Pi * hertz * harmonic * t);
        s.samples[i] = level * static_cast<float>(value);
    }
    return s;
}

const std::map<std::string, std::function<Sound()>>& Catalogue() {
    static const std::map<std::string, std::function<Sound()>> sounds = {
        {"click", [] { return Chirp(0.04, 1400, 900, 0.6f); }},
        {"chime",
         [] {
             Sound s{EffectRate, Silence(1.4, EffectRate)};
             const int notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i)
                 AddNote(s.samples, EffectRate, i * 0.15, 1.4 - i * 0.15, Midi(notes[i]), 0.22f, 0.4);
             return s;
         }},
        {"chirp_up", [] { return Chirp(0.3, 400, 1600, 0.5f); }},
        {"chirp_down", [] { return Chirp(0.3, 1600, 400, 0.5f); }},
        // The passengers popping up on their buttons: three quick rising notes.
        {"appear",
         [] {
             Sound s{EffectRate, Silence(0.5, EffectRate)};
             const int notes[] = {67, 72, 79};
             for (int i = 0; i < 3; ++i)
                 AddNote(s.samples, EffectRate, i * 0.07, 0.5 - i * 0.07, Midi(notes[i]), 0.25f, 0.5);
             return s;
         }},
        {"pop",
         [] {
             Sound s = Burst(0.08, 0.6, 0.02, 7, 0.6f);
             for (size_t i = 0; i < s.samples.size(); ++i) {
                 const double t = static_cast<double>(i) / EffectRate;
                 s.samples[i] += 0.4f * static_cast<float>(std::sin(2 * Pi * 180 * t) * std::exp(-t * 60));
             }
             return s;
         }},
        {"splat", [] { return Burst(0.25, 0.08, 0.03, 11, 0.9f); }},
        {"whoosh", [] { return Burst(0.6, 0.15, 0.5, 23, 0.8f); }},
        {"whirr",
         [] {
             return Drone(110, {{1, 0.5}, {2, 0.3}, {3, 0.2}, {5, 0.1}}, 0.5f);
         }},
        {"engine",
         [] {
             return Drone(60, {{1, 0.6}, {2, 0.25}, {4, 0.1}, {7, 0.05}}, 0.5f);
         }},
        // The hangar: the door rolling up (a dark rumble under a rising hum), the carousel's turning hum (a loop
        // the carousel plays louder the faster it turns), a bright two-note pick and a soft tick on letting go.
        {"hangar_open",
         [] {
             Sound s = Burst(0.9, 0.04, 0.3, 31, 0.7f);
             Sound hum = Chirp(0.9, 70, 140, 0.3f);
             for (size_t i = 0; i < s.samples.size(); ++i)
                 s.samples[i] += hum.samples[i];
             return s;
         }},
        {"carousel_loop",
         [] {
             return Drone(220, {{1, 0.4}, {2, 0.2}, {3, 0.1}}, 0.4f);
         }},
        {"carousel_selected",
         [] {
             Sound s{EffectRate, Silence(0.5, EffectRate)};
             AddNote(s.samples, EffectRate, 0, 0.5, Midi(79), 0.3f, 0.4);
             AddNote(s.samples, EffectRate, 0.08, 0.42, Midi(84), 0.3f, 0.4);
             return s;
         }},
        {"carousel_release", [] { return Chirp(0.06, 900, 600, 0.4f); }},
        {"music_title",
         [] {
             return Tune({72, 74, 76, 72, 76, 0, 79, 0, 77, 76, 74, 72, 74, 76, 72, 0},
                         {48, 53, 55, 48, 53, 55, 43, 48}, 0.25f, 0.3);
         }},
        {"music_ground",
         [] {
             return Tune({67, 0, 69, 0, 72, 0, 69, 0, 67, 0, 64, 0, 62, 0, 64, 0}, {43, 48, 45, 41, 43, 48, 43, 43},
                         0.2f, 0.1);
         }},
        {"music_flight",
         [] {
             return Tune({76, 79, 81, 79, 76, 74, 72, 74, 76, 79, 84, 81, 79, 76, 74, 72},
                         {48, 45, 41, 43, 48, 45, 41, 43}, 0.22f, 0.35);
         }},
        {"music_space",
         [] {
             return Tune({84, 0, 0, 83, 0, 0, 79, 0, 81, 0, 0, 76, 0, 0, 79, 0}, {36, 33, 29, 31, 36, 33, 29, 31}, 0.2f,
                         0.6);
         }},
        // The objects that carry the plane and the props it knocks about: the portal's swirl down and its sparkle
        // up on the far side, the bubble's soft gulp and its gentle warble while it holds the plane (one second of
        // whole cycles, so it loops), and the rock's dull knock.
        {"teleport",
         [] {
             Sound s = Chirp(0.8, 1800, 220, 0.35f);
             const Sound under = Chirp(0.8, 900, 110, 0.25f);
             for (size_t i = 0; i < s.samples.size(); ++i) {
                 const double t = static_cast<double>(i) / EffectRate;
                 s.samples[i] =
                     (s.samples[i] + under.samples[i]) * static_cast<float>(0.7 + 0.3 * std::sin(2 * Pi * 12 * t));
             }
             return s;
         }},
        {"arrive",
         [] {
             Sound s = Chirp(0.5, 300, 1500, 0.35f);
             const int notes[] = {84, 88, 91};
             for (int i = 0; i < 3; ++i)
                 AddNote(s.samples, EffectRate, 0.2 + i * 0.08, 0.3 - i * 0.08, Midi(notes[i]), 0.15f, 0.5);
             return s;
         }},
        {"bubble_absorb",
         [] {
             Sound s = Chirp(0.3, 180, 620, 0.5f);
             const Sound fizz = Burst(0.3, 0.5, 0.1, 41, 0.08f);
             for (size_t i = 0; i < s.samples.size(); ++i)
                 s.samples[i] += fizz.samples[i];
             return s;
         }},
        {"bubble_loop",
         [] {
             Sound s = Drone(330, {{1, 0.4}, {2, 0.15}, {3, 0.05}}, 0.25f);
             for (size_t i = 0; i < s.samples.size(); ++i) {
                 const double t = static_cast<double>(i) / EffectRate;
                 s.samples[i] *= static_cast<float>(0.6 + 0.4 * std::sin(2 * Pi * 3 * t));
             }
             return s;
         }},
        {"rock_bounce",
         [] {
             Sound s = Burst(0.25, 0.05, 0.01, 53, 0.6f);
             for (size_t i = 0; i < s.samples.size(); ++i) {
                 const double t = static_cast<double>(i) / EffectRate;
                 s.samples[i] += 0.6f * static_cast<float>(std::sin(2 * Pi * 85 * t) * std::exp(-t * 25));
             }
             return s;
         }},
        // A music region's track: bright bells over the flight track's bass, in step with it.
        {"music_region",
         [] {
             return Tune({88, 84, 0, 86, 88, 0, 91, 0, 89, 88, 0, 84, 86, 0, 84, 0}, {48, 45, 41, 43, 48, 45, 41, 43},
                         0.2f, 0.7);
         }},
    };
    return sounds;
}

void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::filesystem::path& path, const Sound& sound) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // integer PCM
    Put(out, 1, 2); // mono
    Put(out, static_cast<uint32_t>(sound.rate), 4);
    Put(out, static_cast<uint32_t>(sound.rate * 2), 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float sample : sound.samples) {
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(value)), 2);
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <sound name>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sound_generator: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const auto it = Catalogue().find(argv[i]);
        if (it == Catalogue().end()) {
            std::fprintf(stderr, "sound_generator: unknown sound \"%s\"\n", argv[i]);
            return 1;
        }
        const auto path = folder / (it->first + ".wav");
        if (!WriteWav(path, it->second())) {
            std::fprintf(stderr, "sound_generator: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

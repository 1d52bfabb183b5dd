/*
 * Makes each clip from a hash of its name and plays it through SDL2_mixer. SynthesiseClip turns a
 * name into float samples, ClipFor converts them to the device's format and keeps them in clips_,
 * and the play methods hand the resulting chunks to mixer channels. Sources are tracked in
 * sources_ by channel and chunk together, because a channel can pass to another sound once its own
 * has ended; one-shots are started and then forgotten. Open has to succeed first, since clips are
 * made for the rate and format that the device reports.
 */
#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/Log.h"

namespace sdl {
namespace {

constexpr int kChannels = 48;
constexpr int kSourceChannels = 16;  // kept for audio sources; one-shots take the others

// Gives a name the same number on every run, so its clip sounds the same each time; std::hash
// promises no such thing. Bytes are read as unsigned so that letters beyond ASCII hash alike
// whether or not char is signed.
uint64_t Hash(std::string_view s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A repeatable stream of numbers from one seed. The order of the calls is part of a clip's sound:
// adding or removing a draw shifts the later ones. Next needs n above zero, since it takes a
// remainder.
struct Draws {
    uint64_t state;
    uint32_t Next(uint32_t n) {  // splitmix64, reduced to [0, n)
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<uint32_t>(z % n);
    }
};

// Semitones above the base note. ClipScore draws its index with Next(9), so that number must
// follow the length of this table.
constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19};  // major pentatonic over an octave and a half

// Note 69 is 440 Hz and twelve notes double or halve it, so 57 gives 220 Hz.
float Frequency(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

float Wave(int kind, float phase) {  // phase in turns
    float s = std::sin(2 * std::numbers::pi_v<float> * phase);
    switch (kind) {
        case 1:
            return std::tanh(3 * s) * 0.8f;  // soft square
        case 2: {
            float f = phase - std::floor(phase);
            return 4 * std::abs(f - 0.5f) - 1;  // triangle
        }
        default:
            return s;
    }
}

// Adds one note into out: a quick rise, then a decay that reaches silence at its end (or at the clip's).
void AddNote(std::vector<float>& out, int rate, const Note& note) {
    const float r = static_cast<float>(rate);
    size_t start = static_cast<size_t>(std::lround(note.start * r));
    if (start >= out.size()) return;
    // A note that runs past the buffer is shortened here, and the release below is measured from
    // the cut, so it still ends in silence.
    size_t n = std::min(static_cast<size_t>(std::lround(note.seconds * r)), out.size() - start);
    // At 44100 Hz the rise takes 176 samples (4 ms) and the release 147. Without them notes could
    // start or stop with a click; the triangle, for one, starts at its peak.
    size_t attack = std::max<size_t>(1, static_cast<size_t>(rate) / 250);
    size_t release = std::max<size_t>(1, static_cast<size_t>(rate) / 300);
    const float frequency = Frequency(note.pitch);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / r;
        float env = std::exp(-note.decay * t / note.seconds);
        if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
        if (i + release > n) env *= static_cast<float>(n - i) / static_cast<float>(release);
        out[start + i] += note.level * env * Wave(note.wave, frequency * t);
    }
}

// A bass note spans four steps, so this must stay a multiple of four for the last one to end with
// the loop.
constexpr int kMusicSteps = 16;

// The length of a music track: its sixteen steps.
float MusicSeconds(std::string_view name) {
    // The first draw picks a step of 0.18 to 0.30 seconds, so a track lasts from 2.88 to 4.8
    // seconds.
    Draws d{Hash(name)};
    return kMusicSteps * (0.18f + static_cast<float>(d.Next(5)) * 0.03f);
}

// A soft noise that loops: low-passed hiss that swells and fades a whole number of times per loop, with
// now and then a bubble (a short rising tone). Its end is blended into its start, so it loops unheard.
std::vector<float> Ambience(std::string_view name, int rate) {
    Draws d{Hash(name)};
    const size_t n = static_cast<size_t>(rate) * 2, blend = static_cast<size_t>(rate) / 10;
    const float cutoff = 0.03f + static_cast<float>(d.Next(8)) * 0.03f;  // of the sample rate, roughly
    const int swells = 1 + static_cast<int>(d.Next(4));
    std::vector<float> noise(n + blend);
    float low = 0;
    // The noise has its own generator because the number of samples depends on the rate: drawn
    // from d, it would change the bubbles below from one device to another.
    Draws grain{Hash(name) ^ 0x5DEECE66Dull};
    for (float& v : noise) {
        float white = static_cast<float>(grain.Next(65536)) / 32768.0f - 1;
        low += cutoff * (white - low);
        v = low;
    }
    std::vector<float> out(n);
    const float pi = std::numbers::pi_v<float>;
    for (size_t i = 0; i < n; ++i) {
        float v = noise[i];
        if (i < blend) {  // the start fades in over the tail that runs past the loop's end
            float k = static_cast<float>(i) / static_cast<float>(blend);
            // At i = 0 this is noise[n], the sample that follows the loop's last one; by the end
            // of the blend it is noise[i] alone.
            v = noise[i] * k + noise[n + i] * (1 - k);
        }
        float phase = static_cast<float>(i) / static_cast<float>(n);
        out[i] = v * 0.5f * (0.75f + 0.25f * std::sin(2 * pi * static_cast<float>(swells) * phase));
    }
    const int bubbles = static_cast<int>(d.Next(6));
    for (int b = 0; b < bubbles; ++b) {
        // Blips start at 1.79 seconds at the latest and last at most 0.07, so none crosses the end
        // of the loop. Braces evaluate from left to right, which fixes the order of the draws.
        Note blip{static_cast<float>(d.Next(180)) / 100.0f,
                  0.04f + static_cast<float>(d.Next(4)) * 0.01f,
                  72 + static_cast<int>(d.Next(12)),
                  0,
                  0.08f,
                  3};
        AddNote(out, rate, blip);
    }
    return out;
}

int Volume(float v) { return static_cast<int>(std::lround(engine::Clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

std::vector<Note> ClipScore(std::string_view name, ClipKind kind) {
    Draws d{Hash(name)};
    std::vector<Note> notes;
    if (kind == ClipKind::Effect) {
        // Two to four notes of 0.05 to 0.17 seconds, each with a hundredth of a second after it,
        // keep an effect under three quarters of a second.
        const int count = 2 + static_cast<int>(d.Next(3));
        const int base = 60 + static_cast<int>(d.Next(12));
        const int wave = static_cast<int>(d.Next(3));
        float at = 0;
        for (int i = 0; i < count; ++i) {
            float seconds = 0.05f + static_cast<float>(d.Next(7)) * 0.02f;
            notes.push_back({at, seconds, base + kScale[d.Next(9)], wave, 0.4f, 4});
            at += seconds + 0.01f;
        }
    } else if (kind == ClipKind::Music) {
        // A tune of sixteen steps with a bass note every four; the last notes end with the loop.
        const float step = MusicSeconds(name) / kMusicSteps;
        // Without this the base note would be tied to the tempo, both coming from the same draw.
        d.Next(5);  // the step, drawn by MusicSeconds
        const int base = 57 + static_cast<int>(d.Next(7));
        const int wave = 2 * static_cast<int>(d.Next(2));  // sine or triangle
        for (int i = 0; i < kMusicSteps; ++i) {
            const float at = step * static_cast<float>(i);
            if (d.Next(5) != 0) notes.push_back({at, step, base + kScale[d.Next(9)], wave, 0.18f, 2.5f});
            // The bass lies 12 or 5 semitones below the base note.
            if (i % 4 == 0) notes.push_back({at, step * 4, base - 12 + (d.Next(2) ? 7 : 0), 0, 0.16f, 1.5f});
        }
    }
    return notes;
}

std::vector<float> SynthesiseClip(std::string_view name, int rate, ClipKind kind) {
    if (kind == ClipKind::Ambience) return Ambience(name, rate);
    std::vector<Note> notes = ClipScore(name, kind);
    float seconds = kind == ClipKind::Music ? MusicSeconds(name) : 0;
    if (kind == ClipKind::Effect)
        for (const Note& n : notes) seconds = std::max(seconds, n.start + n.seconds + 0.01f);
    // The extra sample makes up for the fraction cut off an effect's length. A loop gets none, so
    // that it stays as long as its steps.
    std::vector<float> out(
        static_cast<size_t>(seconds * static_cast<float>(rate)) + (kind == ClipKind::Effect), 0.0f);
    for (const Note& n : notes) AddNote(out, rate, n);
    return out;
}

MixerAudio::MixerAudio(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), outputChannels_(channels) {}

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        // Subsystem starts are counted, so a failure here gives back the one taken above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another rate or channel count than was asked for; clips are made to
    // the figures read here.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    // Keeps channels 0 to 15 out of the search that Mix_PlayChannel(-1) makes, which leaves 32 for
    // one-shots.
    Mix_ReserveChannels(kSourceChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(frequency, format, channels));
}

MixerAudio::~MixerAudio() {
    // Playing chunks read from the clips' data vectors, so everything stops before the chunks and
    // their samples go.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* MixerAudio::ClipFor(const std::string& name, ClipKind kind) {
    static constexpr const char* kKeys[] = {"effect:", "music:", "ambience:"};
    // One name can have a clip of each kind, so the kind is part of the key. The prefixes stand in
    // the order of ClipKind.
    std::string key = kKeys[static_cast<int>(kind)] + name;
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second.chunk;

    std::vector<float> samples = SynthesiseClip(name, frequency_, kind);
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    SDL_AudioCVT cvt;
    int rc = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, frequency_, format_,
                               static_cast<Uint8>(outputChannels_), frequency_);
    // The entry is made before the conversion is known to work. After a failure it holds a null
    // chunk, which later calls return without trying or warning again.
    Clip& clip = clips_[key];
    clip.name = name;
    size_t bytes = pcm.size() * sizeof(int16_t);
    if (rc < 0) {
        engine::Debug::LogWarning(std::string("sound format not converted: ") + SDL_GetError());
        return nullptr;
    }
    // The conversion works in place and may need more room than the input: mono to stereo at 16
    // bits takes twice the bytes.
    clip.data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(clip.data.data(), pcm.data(), bytes);
    cvt.buf = clip.data.data();
    cvt.len = static_cast<int>(bytes);
    if (rc == 1 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    clip.data.resize(rc == 1 ? static_cast<size_t>(cvt.len_cvt) : bytes);
    // The chunk points into clip.data without copying it, so the vector must not be resized from
    // here on.
    clip.chunk = Mix_QuickLoad_RAW(clip.data.data(), static_cast<Uint32>(clip.data.size()));
    return clip.chunk;
}

int MixerAudio::ChannelFor(const engine::AudioSource& source) {
    auto it = sources_.find(&source);
    if (it != sources_.end()) {
        Halt(it->second);
        int ch = it->second.channel;
        sources_.erase(it);
        // A source that had overflowed onto an unkept channel looks for a kept one again.
        if (ch < kSourceChannels) return ch;
    }
    // Sources whose sound has ended give their channels back.
    std::erase_if(sources_, [](auto& e) { return !Mix_Playing(e.second.channel); });
    for (int ch = 0; ch < kSourceChannels; ++ch)
        if (std::none_of(sources_.begin(), sources_.end(), [&](auto& e) { return e.second.channel == ch; }))
            return ch;
    return -1;
}

void MixerAudio::Halt(const Playing& p) {
    // Only its own sound: an unkept channel may have gone to another sound since.
    if (Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk) Mix_HaltChannel(p.channel);
}

void MixerAudio::PlayOneShot(const std::string& clip, float volume) {
    Mix_Chunk* chunk = ClipFor(clip, ClipKind::Effect);
    if (!chunk) return;
    // With all the unkept channels busy this gives -1 and the sound is dropped.
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch >= 0) Mix_Volume(ch, Volume(volume));
}

void MixerAudio::Play(engine::AudioSource& source) {
    // A looping source plays music when its clip is a music track, else a loop of soft noise.
    const ClipKind kind = !source.loop                ? ClipKind::Effect
                          : music_.count(source.clip) ? ClipKind::Music
                                                      : ClipKind::Ambience;
    Mix_Chunk* chunk = ClipFor(source.clip, kind);
    // A clip that can't be made leaves the source's earlier sound playing, because ChannelFor,
    // which halts it, has not run yet.
    if (!chunk) return;
    int ch = ChannelFor(source);
    int got = Mix_PlayChannel(ch, chunk, source.loop ? -1 : 0);
    if (got < 0) return;
    sources_[&source] = {got, chunk};
    // A channel keeps the volume of its previous sound, so each start sets it anew.
    Mix_Volume(got, Volume(source.volume()));
}

void MixerAudio::Stop(engine::AudioSource& source) {
    auto it = sources_.find(&source);
    if (it == sources_.end()) return;
    Halt(it->second);
    sources_.erase(it);
}

void MixerAudio::VolumeChanged(engine::AudioSource& source) {
    auto it = sources_.find(&source);
    if (it != sources_.end() && Mix_GetChunk(it->second.channel) == it->second.chunk)
        Mix_Volume(it->second.channel, Volume(source.volume()));
}

void MixerAudio::SetMusicTracks(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        // Names are added to those of earlier calls; none is removed.
        music_.insert(n);
        ClipFor(n, ClipKind::Music);
    }
}

void MixerAudio::Prepare(const std::vector<std::string>& names) {
    for (const std::string& n : names) ClipFor(n, ClipKind::Effect);
}

std::vector<std::string> MixerAudio::Sounding() const {
    std::vector<std::string> out;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (!Mix_Playing(ch)) continue;
        const Mix_Chunk* chunk = Mix_GetChunk(ch);
        // Channels know only their chunk, so the name is found by comparing pointers.
        for (const auto& [key, clip] : clips_)
            if (clip.chunk == chunk) out.push_back(clip.name);
    }
    return out;
}

std::unique_ptr<engine::AudioBackend> OpenAudio() {
    std::string why;
    if (auto mixer = MixerAudio::Open(&why)) return mixer;
    engine::Debug::LogWarning("no sound device (" + why + "): sounds are recorded, not played");
    return std::make_unique<engine::HeadlessAudio>();
}

}  // namespace sdl

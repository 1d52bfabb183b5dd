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

uint64_t Hash(std::string_view s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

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

constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19};  // major pentatonic over an octave and a half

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

// Adds one note into out at sample `start`: a quick rise, then a decay that reaches silence at its end.
void AddNote(std::vector<float>& out, int rate, size_t start, float seconds, float frequency, int wave,
             float level, float decay) {
    size_t n = static_cast<size_t>(seconds * static_cast<float>(rate));
    size_t attack = std::max<size_t>(1, static_cast<size_t>(rate) / 250);
    size_t release = std::max<size_t>(1, static_cast<size_t>(rate) / 300);
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float env = std::exp(-decay * t / seconds);
        if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
        if (i + release > n) env *= static_cast<float>(n - i) / static_cast<float>(release);
        out[start + i] += level * env * Wave(wave, frequency * t);
    }
}

int Volume(float v) { return static_cast<int>(std::lround(engine::Clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

std::vector<float> SynthesiseClip(std::string_view name, int rate, bool music) {
    Draws d{Hash(name)};
    std::vector<float> out;
    if (!music) {
        int notes = 2 + static_cast<int>(d.Next(3));
        int base = 60 + static_cast<int>(d.Next(12));
        int wave = static_cast<int>(d.Next(3));
        std::vector<std::pair<float, int>> parts;  // length, pitch
        float total = 0;
        for (int i = 0; i < notes; ++i) {
            float len = 0.05f + static_cast<float>(d.Next(7)) * 0.02f;
            parts.push_back({len, base + kScale[d.Next(9)]});
            total += len + 0.01f;
        }
        out.assign(static_cast<size_t>(total * static_cast<float>(rate)) + 1, 0.0f);
        size_t at = 0;
        for (auto [len, pitch] : parts) {
            AddNote(out, rate, at, len, Frequency(pitch), wave, 0.4f, 4);
            at += static_cast<size_t>((len + 0.01f) * static_cast<float>(rate));
        }
        return out;
    }
    // A tune of sixteen steps with a bass note every four; the last note ends with the loop.
    float step = 0.18f + static_cast<float>(d.Next(5)) * 0.03f;
    int base = 57 + static_cast<int>(d.Next(7));
    int wave = 2 * static_cast<int>(d.Next(2));  // sine or triangle
    const int steps = 16;
    size_t stepSamples = static_cast<size_t>(step * static_cast<float>(rate));
    out.assign(stepSamples * steps, 0.0f);
    float stepSeconds = static_cast<float>(stepSamples) / static_cast<float>(rate);
    for (int i = 0; i < steps; ++i) {
        size_t at = stepSamples * static_cast<size_t>(i);
        if (d.Next(5) != 0)
            AddNote(out, rate, at, stepSeconds, Frequency(base + kScale[d.Next(9)]), wave, 0.18f, 2.5f);
        if (i % 4 == 0) {
            int root = base - 12 + (d.Next(2) ? 7 : 0);
            AddNote(out, rate, at, stepSeconds * 4, Frequency(root), 0, 0.16f, 1.5f);
        }
    }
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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kSourceChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(frequency, format, channels));
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* MixerAudio::ClipFor(const std::string& name, bool music) {
    std::string key = (music ? "music:" : "clip:") + name;
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second.chunk;

    std::vector<float> samples = SynthesiseClip(name, frequency_, music);
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    SDL_AudioCVT cvt;
    int rc = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, frequency_, format_,
                               static_cast<Uint8>(outputChannels_), frequency_);
    Clip& clip = clips_[key];
    size_t bytes = pcm.size() * sizeof(int16_t);
    if (rc < 0) {
        engine::Debug::LogWarning(std::string("sound format not converted: ") + SDL_GetError());
        return nullptr;
    }
    clip.data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(clip.data.data(), pcm.data(), bytes);
    cvt.buf = clip.data.data();
    cvt.len = static_cast<int>(bytes);
    if (rc == 1 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    clip.data.resize(rc == 1 ? static_cast<size_t>(cvt.len_cvt) : bytes);
    clip.chunk = Mix_QuickLoad_RAW(clip.data.data(), static_cast<Uint32>(clip.data.size()));
    return clip.chunk;
}

int MixerAudio::ChannelFor(const engine::AudioSource& source) {
    auto it = sources_.find(&source);
    if (it != sources_.end()) {
        Halt(it->second);
        int ch = it->second.channel;
        sources_.erase(it);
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
    Mix_Chunk* chunk = ClipFor(clip, false);
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch >= 0) Mix_Volume(ch, Volume(volume));
}

void MixerAudio::Play(engine::AudioSource& source) {
    Mix_Chunk* chunk = ClipFor(source.clip, source.loop);
    if (!chunk) return;
    int ch = ChannelFor(source);
    int got = Mix_PlayChannel(ch, chunk, source.loop ? -1 : 0);
    if (got < 0) return;
    sources_[&source] = {got, chunk};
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

void MixerAudio::Prepare(const std::vector<std::string>& names) {
    for (auto& n : names) ClipFor(n, false);
}

std::unique_ptr<engine::AudioBackend> OpenAudio() {
    std::string why;
    if (auto mixer = MixerAudio::Open(&why)) return mixer;
    engine::Debug::LogWarning("no sound device (" + why + "): sounds are recorded, not played");
    return std::make_unique<engine::HeadlessAudio>();
}

}  // namespace sdl

#pragma once
// Sound through SDL2_mixer. There are no sound files: each clip is made in code from its name. An effect
// is a few tones whose pitches, lengths and timbre come from a hash of the name, so every name sounds
// different; a music track is a longer tune made the same way that loops without a seam; any other
// looping sound (a machine cooking) is a soft noise that loops, so that many can play at once.
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace sdl {

enum class ClipKind { Effect, Music, Ambience };

// One tone of an effect or a tune.
struct Note {
    float start = 0, seconds = 0;  // from the clip's start
    int pitch = 60;                // MIDI note number
    int wave = 0;                  // 0 sine, 1 soft square, 2 triangle
    float level = 0.4f;
    float decay = 4;  // how fast it fades: its loudness falls by e to the power of this over its length
};
// The tones of an effect or a music track for a name (none for ambience).
std::vector<Note> ClipScore(std::string_view name, ClipKind kind);
// The samples (mono, -1..1) of the clip for a name: an effect, or a seamless loop for music and ambience.
std::vector<float> SynthesiseClip(std::string_view name, int sampleRate, ClipKind kind);

class MixerAudio : public engine::AudioBackend {
public:
    // Opens the sound device; null (with the reason) when there is none.
    static std::unique_ptr<MixerAudio> Open(std::string* error = nullptr);
    ~MixerAudio() override;

    void PlayOneShot(const std::string& clip, float volume) override;
    void Play(engine::AudioSource& source) override;
    void Stop(engine::AudioSource& source) override;
    void VolumeChanged(engine::AudioSource& source) override;

    // The clips that play as music when a looping source plays them; their clips are made at once.
    void SetMusicTracks(const std::vector<std::string>& names);
    // Makes the effect clips of these names now, so the first play does not wait for them.
    void Prepare(const std::vector<std::string>& names);
    int clipCount() const { return static_cast<int>(clips_.size()); }
    // The clips sounding now, one entry per channel.
    std::vector<std::string> Sounding() const;

private:
    MixerAudio(int frequency, Uint16 format, int channels);
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    struct Clip {
        std::string name;
        std::vector<Uint8> data;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ClipFor(const std::string& name, ClipKind kind);
    // A channel for a source to play on: the one it had, a kept one that is free, or -1 (any free one).
    int ChannelFor(const engine::AudioSource& source);
    void Halt(const Playing& p);

    int frequency_;
    Uint16 format_;
    int outputChannels_;
    std::map<std::string, Clip> clips_;
    std::set<std::string, std::less<>> music_;
    std::map<const engine::AudioSource*, Playing> sources_;
};

// The backend for this machine: SDL2_mixer when a sound device opens, else the headless recorder.
std::unique_ptr<engine::AudioBackend> OpenAudio();

}  // namespace sdl

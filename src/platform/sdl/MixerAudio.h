#pragma once
// Sound through SDL2_mixer. There are no sound files: each clip is made in code from its name (a few
// tones whose pitches, lengths and timbre come from a hash of the name, so every name sounds different);
// a looping audio source gets a longer tune made the same way, for music.
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace sdl {

// The samples (mono, -1..1) of the clip for a name: a short effect, or a seamless loop for music.
std::vector<float> SynthesiseClip(std::string_view name, int sampleRate, bool music);

class MixerAudio : public engine::AudioBackend {
public:
    // Opens the sound device; null (with the reason) when there is none.
    static std::unique_ptr<MixerAudio> Open(std::string* error = nullptr);
    ~MixerAudio() override;

    void PlayOneShot(const std::string& clip, float volume) override;
    void Play(engine::AudioSource& source) override;
    void Stop(engine::AudioSource& source) override;
    void VolumeChanged(engine::AudioSource& source) override;

    // Makes the clips of these names now, so the first play does not wait for them.
    void Prepare(const std::vector<std::string>& names);
    int clipCount() const { return static_cast<int>(clips_.size()); }

private:
    MixerAudio(int frequency, Uint16 format, int channels);
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    struct Clip {
        std::vector<Uint8> data;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ClipFor(const std::string& name, bool music);
    // A channel for a source to play on: the one it had, a kept one that is free, or -1 (any free one).
    int ChannelFor(const engine::AudioSource& source);
    void Halt(const Playing& p);

    int frequency_;
    Uint16 format_;
    int outputChannels_;
    std::map<std::string, Clip> clips_;
    std::map<const engine::AudioSource*, Playing> sources_;
};

// The backend for this machine: SDL2_mixer when a sound device opens, else the headless recorder.
std::unique_ptr<engine::AudioBackend> OpenAudio();

}  // namespace sdl

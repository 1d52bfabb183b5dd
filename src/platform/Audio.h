#pragma once
// Sound: named clips played once at a point, and audio sources on objects. The backend is chosen at
// start-up; without a sound device the headless one records what would play.
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace engine {

class AudioSource;

struct AudioEvent {
    enum class Kind { OneShot, SourcePlay, SourceStop };
    Kind kind;
    std::string clip;
    float volume;
    bool loop;
    unsigned long long frame;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlayOneShot(const std::string& clip, float volume) = 0;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void VolumeChanged(AudioSource&) {}
};

// Records every sound instead of playing it.
class HeadlessAudio : public AudioBackend {
public:
    void PlayOneShot(const std::string& clip, float volume) override;
    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    const std::vector<AudioEvent>& events() const { return events_; }
    int CountOf(std::string_view clip) const;
    void Clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

class Audio {
public:
    static void Use(AudioBackend* backend);  // not owned; null goes back to a silent recorder
    static AudioBackend& Backend();
    // Plays a clip once at a point of the world (the game plays its effects at the origin).
    static void PlayClipAtPoint(const std::string& clip, Vec3 point, float volume = 1);
    // Seconds a clip lasts; a clip not told lasts one second.
    static void SetClipLength(const std::string& clip, float seconds);
    static float ClipLength(const std::string& clip);
};

class AudioSource : public Behaviour<AudioSource> {
public:
    std::string clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    void PlayOneShot(const std::string& clip, float volume = 1);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float volume_ = 1;
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace engine

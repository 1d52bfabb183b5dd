/*
 * Passes sound requests to the current backend, and works out from a clock and a table of clip
 * lengths whether a source is still sounding. AudioSource holds the volume, playing flag and start
 * time; the backend is told of changes but never asked if a clip has ended. With no backend in
 * use, requests go to one shared HeadlessAudio, which appends them to its list.
 */
#include "platform/Audio.h"

#include <map>

#include "platform/World.h"

namespace engine {
namespace {
AudioBackend* g_backend = nullptr;
std::map<std::string, float, std::less<>>& Lengths() {
    static std::map<std::string, float, std::less<>> m;
    return m;
}
// Gives 0 when there is no world, so a sound can be recorded before one exists.
unsigned long long Frame() { return World::exists() ? World::current().frameCount() : 0; }
}  // namespace

void HeadlessAudio::PlayOneShot(const std::string& clip, float volume) {
    events_.push_back({AudioEvent::Kind::OneShot, clip, volume, false, Frame()});
}
void HeadlessAudio::Play(AudioSource& s) {
    events_.push_back({AudioEvent::Kind::SourcePlay, s.clip, s.volume(), s.loop, Frame()});
}
void HeadlessAudio::Stop(AudioSource& s) {
    events_.push_back({AudioEvent::Kind::SourceStop, s.clip, s.volume(), s.loop, Frame()});
}
int HeadlessAudio::CountOf(std::string_view clip) const {
    int n = 0;
    for (auto& e : events_)
        if (e.kind != AudioEvent::Kind::SourceStop && e.clip == clip) ++n;
    return n;
}

void Audio::Use(AudioBackend* backend) { g_backend = backend; }
AudioBackend& Audio::Backend() {
    static HeadlessAudio silent;
    return g_backend ? *g_backend : silent;
}
void Audio::PlayClipAtPoint(const std::string& clip, Vec3, float volume) {
    Backend().PlayOneShot(clip, volume);
}
void Audio::SetClipLength(const std::string& clip, float seconds) { Lengths()[clip] = seconds; }
float Audio::ClipLength(const std::string& clip) {
    auto it = Lengths().find(clip);
    return it == Lengths().end() ? 1.0f : it->second;
}

void AudioSource::SetVolume(float v) {
    v = Clamp01(v);
    // Compared after clamping: 1.5 on a source already at 1 is no change, and the backend hears
    // nothing.
    if (v == volume_) return;
    volume_ = v;
    Audio::Backend().VolumeChanged(*this);
}

void AudioSource::Play() {
    if (clip.empty()) return;
    playing_ = true;
    startedAt_ = World::current().unscaledTime();
    // A muted source still counts as playing and keeps its start time; only the backend is not
    // told.
    if (!mute) Audio::Backend().Play(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    Audio::Backend().Stop(*this);
}

void AudioSource::PlayOneShot(const std::string& c, float v) {
    if (!mute) Audio::Backend().PlayOneShot(c, v * volume_);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    // With the default length of one second, a source started at 10.0 plays at 10.9 and not at
    // 11.0. playing_ stays set after that, so a later Stop still reaches the backend.
    return World::current().unscaledTime() - startedAt_ < Audio::ClipLength(clip);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine

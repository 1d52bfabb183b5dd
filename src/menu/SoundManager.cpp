/*
 * Plays effects by name and switches between menu and level music according to three integer
 * settings. Awake makes the two looping sources, then Start publishes the manager and loads the
 * settings. The music calls read the setting only when they are called, so a changed setting is
 * heard only after a call such as ManageBGM.
 */
#include "menu/SoundManager.h"

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/World.h"

engine::Ref<SoundManager> SoundManager::instance;

namespace {
constexpr float kMenuVolume = 0.5f;
constexpr float kLevelVolume = 0.35f;

// The setting stored under the key, or 1 (stored at once) when the key is absent.
int LoadSetting(std::string_view key) {
    if (engine::PlayerPrefs::HasKey(key)) return engine::PlayerPrefs::GetInt(key, 1);
    engine::PlayerPrefs::SetInt(key, 1);
    return 1;
}

engine::AudioSource& MusicSource(engine::Object& parent, std::string name) {
    // The source sits on a child of the manager's object, because one object carries menu music
    // and another level music, each with its own clip and volume.
    auto& source = parent.world().Create(std::move(name), &parent).Add<engine::AudioSource>();
    source.loop = true;
    return source;
}
}  // namespace

std::vector<SoundManager::SoundGroup> SoundManager::StandardSoundList() {
    std::vector<SoundGroup> list;
    list.reserve(kSoundNames.size());
    for (std::string_view name : kSoundNames) list.push_back({std::string(name), std::string(name)});
    return list;
}

void SoundManager::ResetStatics() {
    Publish({});
    music = 1;
    sfx = 1;
    Vibration = 1;
}

void SoundManager::Publish(const engine::Ref<SoundManager>& manager) {
    // Both statics change together, so callers that know only the interface reach the same manager
    // as those that use this class.
    instance = manager;
    SoundManagerInterface::instance = manager;
}

void SoundManager::SetSetting(std::string_view key, int value) {
    if (key == "music")
        music = value;
    else if (key == "SFX")
        sfx = value;
    else if (key == "Vibration")
        Vibration = value;
    else
        engine::Debug::LogError("no player setting \"" + std::string(key) + "\"");
}

void SoundManager::Awake() {
    bgmSound = MusicSource(object(), "bgmSound");
    IngameSound = MusicSource(object(), "IngameSound");
}

void SoundManager::Start() {
    isstorySound = false;
    Publish(this);
    for (std::string_view key : {"music", "SFX", "Vibration"}) SetSetting(key, LoadSetting(key));
}

void SoundManager::OnDestroy() {
    // Only the published manager withdraws itself; destroying another one leaves the current
    // instance in place.
    if (instance == this) Publish({});
}

void SoundManager::PlayingSound(const std::string& name) {
    size_t index = static_cast<size_t>(FindSound(name));
    // FindSound reports a missing name as the list's size, so this test must come before the list
    // is indexed.
    if (index == sound_List.size()) {
        engine::Debug::LogWarning("no sound named \"" + name + "\"");
        return;
    }
    // Checked after the lookup, so an unknown name is logged even while effects are off.
    if (sfx != 1) return;
    // A one-shot of its own, so effects overlap freely and never cut the music.
    engine::Audio::PlayClipAtPoint(sound_List[index].audioClip, engine::Vec3(0, 0, 0), 1.0f);
}

int SoundManager::FindSound(std::string_view name) const {
    for (size_t i = 0; i < sound_List.size(); ++i)
        if (sound_List[i].soundName == name) return static_cast<int>(i);
    return static_cast<int>(sound_List.size());
}

void SoundManager::ManageBGM() { StartBGM(); }

// The flag is read here only: changing isstorySound does not switch a clip that is already playing
// until the next call.
void SoundManager::StartBGM() { PlayOnMenuSource(isstorySound ? StoryClip : OuterClip); }

void SoundManager::Splash_Sound() { PlayOnMenuSource(SplashSound); }

void SoundManager::PlayOnMenuSource(const std::string& clip) {
    // With music off the clip is still assigned, but the source is stopped. A setting other than 0
    // or 1 leaves the source as it was.
    if (music == 0) {
        bgmSound->clip = clip;
        bgmSound->Stop();
    } else if (music == 1) {
        bgmSound->clip = clip;
        bgmSound->SetVolume(kMenuVolume);
        bgmSound->Play();  // from the start, also when it is already playing
    }
}

void SoundManager::Bgm_Ingame_Sound() {
    // Drawn whatever the setting, so the draws that follow do not depend on it.
    int index = engine::Random::Range(0, static_cast<int>(IngameClip.size()));
    if (music == 0) {
        IngameSound->SetVolume(kLevelVolume);
        IngameSound->Stop();
    } else if (music == 1) {
        // The menu source stops before the clip list is checked, so an empty list leaves silence
        // rather than menu music.
        bgmSound->Stop();
        if (IngameClip.empty()) {
            engine::Debug::LogWarning("no level music to play");
            return;
        }
        IngameSound->clip = IngameClip[static_cast<size_t>(index)];
        IngameSound->SetVolume(kLevelVolume);
        IngameSound->Play();
    }
}

// Stops the level source alone; the menu music stays stopped until StartBGM or Splash_Sound plays
// it.
void SoundManager::Bgm_Ingame_STOPSound() { IngameSound->Stop(); }

/*
 * Each of the four public calls passes its two clip names and its own flag to one shared player,
 * so a line skipped for muted effects or a missing audio source leaves its flag unset and can
 * still sound on a later call.
 */
#include "kitchen/CustomerSound.h"

#include "platform/Audio.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

void CustomerSound::Awake() { Sound_Category = engine::Random::Range(0, 2); }

void CustomerSound::Hi_SoundPlay() { PlayLine(Hi_1, Hi_2, isHappy); }
void CustomerSound::Ohh_SoundPlay() { PlayLine(Ohh_1, Ohh_2, isOhh); }
void CustomerSound::Bye_SoundPlay() { PlayLine(Bye_1, Bye_2, isBye); }
void CustomerSound::Angry_SoundPlay() { PlayLine(Angry_1, Angry_2, isAngry); }

void CustomerSound::PlayLine(const std::string& voice0, const std::string& voice1, bool& played) {
    // The effects setting: an absent key means on.
    if (played || engine::PlayerPrefs::GetInt("SFX", 1) != 1) return;
    engine::AudioSource* source = object().Get<engine::AudioSource>();
    if (source == nullptr) return;
    source->clip = Sound_Category == 1 ? voice1 : voice0;
    source->Play();
    played = true;
}

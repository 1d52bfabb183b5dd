#pragma once
// The sound manager as the whole game sees it: the manager itself, the player settings and the calls that
// play an effect by name and start or stop the level music. SoundManager (menu/) derives from this class,
// so its own code, the layers above and the tests name all of it through SoundManager as usual
// (SoundManager.instance); the kitchen and the HUD below the menu reach it through this class.
#include <string>

#include "platform/Object.h"

class SoundManagerInterface : public engine::Component {
public:
    // The manager, set when the first screen has started; empty before that and once it is gone. The
    // same object as SoundManager.instance.
    inline static engine::Ref<SoundManagerInterface> instance;
    // The player settings, 1 on and 0 off, mirrored in the stored "music", "SFX" and "Vibration".
    inline static int music = 1;
    inline static int sfx = 1;
    inline static int Vibration = 1;

    // Plays one effect by name, once, when the effects setting is 1.
    virtual void PlayingSound(const std::string& name) = 0;
    // Starts the level music and stops the menu music; stops the level music.
    virtual void Bgm_Ingame_Sound() = 0;
    virtual void Bgm_Ingame_STOPSound() = 0;
};

// Plays one effect by name through the manager; nothing while there is none (before the first screen has
// started, and in tests that build no first screen).
inline void PlaySound(const std::string& name) {
    if (SoundManagerInterface::instance) SoundManagerInterface::instance->PlayingSound(name);
}

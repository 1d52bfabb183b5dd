#pragma once
// The one sound player of the game. It lives on the first screen's "Engine" object for the whole run:
// short effects by name (when the effects setting is on), the menu and story music on one source, the
// level music on a second one, and the three player settings "music", "SFX" and "Vibration".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Object.h"
#include "shared/SoundManagerInterface.h"

// The manager's instance, the settings and the calls the kitchen and the HUD make are those of
// SoundManagerInterface.
class SoundManager : public engine::Behaviour<SoundManager, SoundManagerInterface> {
public:
    // One named effect and the clip it plays.
    struct SoundGroup {
        std::string soundName;
        std::string audioClip;
    };

    // Every effect the game plays by name.
    // clang-format off
    static constexpr std::array<std::string_view, 45> kSoundNames = {
        "AddIngredient", "BackButton", "Bounce", "Burn", "Button",
        "ChefDance", "CloseButton", "coincollect", "ComboCount", "ComboSplash",
        "ComboStart", "ConfirmButton", "CustomerClick", "FillBar", "ForwardButton",
        "HOHOHO", "Horn", "ItemClick", "ItemDestroy", "ItemReady",
        "LevelComplete", "LevelCompleteStar1", "LevelCompleteStar2", "LevelCompleteStar3", "LevelFail",
        "LevelStar", "MachineSplash", "Mode1Unlock", "Mode2Unlock", "Mode3Unlock",
        "PageChange", "PageTurn", "PromptIncoming", "PromptOutgoing", "Puch",
        "Reward", "StartPlay", "Storebuy", "WrongMove", "NeverBurn",
        "DoubleProfit", "FastCooking", "InstantServe", "ScoreCounter", "LevelCompleteCard"};
    // clang-format on
    // One entry per effect name, each playing the clip of the same name.
    static std::vector<SoundGroup> StandardSoundList();

    // The manager, set when the first screen has started; empty before that and once it is gone. The same
    // object as SoundManagerInterface.instance.
    static engine::Ref<SoundManager> instance;
    // Brings the statics back to their values at program start (no manager, every setting on).
    static void ResetStatics();
    // Sets one player setting, named by its stored key ("music", "SFX" or "Vibration"), to the value (1
    // on, 0 off); the caller keeps the stored key. Besides the reset, the settings change only here.
    static void SetSetting(std::string_view key, int value);

    // The two music sources, on the children "bgmSound" and "IngameSound" that the creation step makes.
    engine::Ref<engine::AudioSource> bgmSound;     // menu and story music, and the splash clip
    engine::Ref<engine::AudioSource> IngameSound;  // level music
    // Clips, set by the screen that builds the manager.
    std::vector<std::string> IngameClip;  // level music, one drawn at each level start
    std::string StoryClip;                // music of the story pages
    std::string OuterClip;                // music of the menu
    std::string SplashSound;              // splash clip
    std::vector<SoundGroup> sound_List = StandardSoundList();
    // When true the menu source plays StoryClip, otherwise OuterClip.
    bool isstorySound = false;

    static void Bind(engine::Methods<SoundManager>& m) {
        VELMORRA_BIND(m, SoundManager, PlayingSound);
        VELMORRA_BIND(m, SoundManager, ManageBGM);
        VELMORRA_BIND(m, SoundManager, StartBGM);
        VELMORRA_BIND(m, SoundManager, Bgm_Ingame_Sound);
        VELMORRA_BIND(m, SoundManager, Bgm_Ingame_STOPSound);
        VELMORRA_BIND(m, SoundManager, Splash_Sound);
    }

    // Creation step: makes the two music sources.
    void Awake() override;
    // Start step: publishes the manager and reads the three settings (an absent key is stored as 1).
    void Start() override;
    void OnDestroy() override;

    // Plays one effect by name, once, at the world origin at full volume, when the effects setting is 1.
    // A name the list does not carry plays nothing and logs a warning.
    void PlayingSound(const std::string& name) override;
    // Index of the first entry named exactly so, or the list's count when none is.
    int FindSound(std::string_view name) const;

    // Applies the music setting to the menu source; the same as StartBGM.
    void ManageBGM();
    void StartBGM();
    // Starts the level music (a clip drawn anew each time) and stops the menu music.
    void Bgm_Ingame_Sound() override;
    void Bgm_Ingame_STOPSound() override;
    // The splash clip on the menu source.
    void Splash_Sound();

private:
    // Names the manager in both instance statics, which always name the same one; empty: none.
    static void Publish(const engine::Ref<SoundManager>& manager);
    // Gives the menu source a clip and plays or stops it by the music setting.
    void PlayOnMenuSource(const std::string& clip);
};

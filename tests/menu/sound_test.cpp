// The sound manager: settings read from the stored keys, effects by name, menu and level music.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "menu/SoundManager.h"
#include "platform/Random.h"
#include "support/HeadlessGame.h"

using engine::AudioEvent;
using testing_support::HeadlessGame;

namespace {

// Checks a SoundManager built on a small registered screen, by reading back the audio events, the
// log lines and the state of its two music sources. A test stores settings, loads the screen so
// that the start step reads them, clears the audio record and then calls the manager. The three
// settings are static members, so a test can also change one directly between calls, with no
// reload. Tests that need several starts build a HeadlessGame per case, and the others share the
// fixture's single game.
constexpr char kScreen[] = "SoundTestScreen";

// A screen with the manager on "Engine" and its clips.
void RegisterSoundScreen() {
    // The builder passed here runs when the screen is loaded, so registering alone creates no
    // manager.
    engine::World::RegisterScreen(kScreen, [](engine::World& w) {
        auto& sound = w.Create("Engine").Add<SoundManager>();
        sound.OuterClip = "MenuMusic";
        sound.StoryClip = "StoryMusic";
        sound.SplashSound = "Splash";
        sound.IngameClip = {"Level_A", "Level_B", "Level_C"};
        sound.isstorySound = true;  // the start step clears it
    });
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterSoundScreen(); }

    // Stores the three settings (nullopt: key absent), then builds the manager's screen.
    SoundManager& Start(std::optional<int> music, std::optional<int> sfx, std::optional<int> vibration) {
        // The settings must be stored before Load, because the manager takes them from the stored
        // keys in its start step. An absent argument writes nothing, which leaves the key missing
        // rather than zero.
        if (music) game.prefs().SetInt("music", *music);
        if (sfx) game.prefs().SetInt("SFX", *sfx);
        if (vibration) game.prefs().SetInt("Vibration", *vibration);
        game.Load(kScreen);
        // Drops whatever the load itself recorded, so the counts in a test begin at zero.
        game.audio().Clear();
        return game.Comp<SoundManager>("Engine");
    }
    // Keeps the order of the record, so back() is the latest event of that kind and an index gives
    // the nth one.
    std::vector<AudioEvent> Events(AudioEvent::Kind kind) {
        std::vector<AudioEvent> out;
        for (auto& e : game.audio().events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    // Counts all warnings in the log so far. Callers compare the count before and after a call
    // instead of expecting an absolute number.
    size_t Warnings() const {
        return std::ranges::count_if(engine::Debug::Lines(),
                                     [](auto& l) { return l.level == engine::LogLevel::Warning; });
    }

    HeadlessGame game;
};

TEST(SoundSettings, SettingsComeFromTheStoredKeysAndAbsentKeysAreStoredAsOn) {
    RegisterSoundScreen();
    struct Case {
        std::optional<int> music, sfx, vibration;
        int wantMusic, wantSfx, wantVibration;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 1, 1, 1},  // fresh install
        {0, 0, 0, 0, 0, 0},
        {1, 0, std::nullopt, 1, 0, 1},
        {std::nullopt, 1, 0, 1, 1, 0},
        {2, 7, -1, 2, 7, -1},  // copied as stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "music " << c.wantMusic << " SFX " << c.wantSfx << " Vibration " << c.wantVibration);
        // Each case needs its own game, so that no key is left over from the case before. The
        // third case, for example, expects Vibration 1 from an absent key, right after a case that
        // stored 0.
        HeadlessGame run;
        if (c.music) run.prefs().SetInt("music", *c.music);
        if (c.sfx) run.prefs().SetInt("SFX", *c.sfx);
        if (c.vibration) run.prefs().SetInt("Vibration", *c.vibration);
        run.Load(kScreen);
        EXPECT_EQ(SoundManager::music, c.wantMusic);
        EXPECT_EQ(SoundManager::sfx, c.wantSfx);
        EXPECT_EQ(SoundManager::Vibration, c.wantVibration);
        // After the start step every key holds the setting.
        EXPECT_EQ(run.prefs().GetInt("music", -99), c.wantMusic);
        // The fallback -99 is not expected by any case, so a key that the start step failed to
        // write cannot pass as a stored setting.
        EXPECT_EQ(run.prefs().GetInt("SFX", -99), c.wantSfx);
        EXPECT_EQ(run.prefs().GetInt("Vibration", -99), c.wantVibration);
        auto& sound = run.Comp<SoundManager>("Engine");
        EXPECT_EQ(SoundManager::instance.get(), &sound);
        EXPECT_FALSE(sound.isstorySound);
    }
}

TEST_F(SoundManagerTest, TheInstanceIsPublishedAtTheStartStepAndEmptiesWithTheManager) {
    // Begins as true so that the later false can only come from the probe's Awake having run and
    // found the instance empty.
    bool seenInAwake = true;
    struct Probe : engine::Behaviour<Probe> {
        bool* seen = nullptr;
        void Awake() override { *seen = static_cast<bool>(SoundManager::instance); }
    };
    engine::World::RegisterScreen("ProbeScreen", [&](engine::World& w) {
        w.Create("Engine").Add<SoundManager>();
        // Awake writes through this pointer, so it has to be set here in the builder, before Awake
        // runs.
        w.Create("Probe").Add<Probe>().seen = &seenInAwake;
    });
    game.Load("ProbeScreen");
    EXPECT_FALSE(seenInAwake);
    ASSERT_TRUE(SoundManager::instance);
    game.world().Destroy(game.Get("Engine"));
    // The instance is checked after a frame has passed, not straight after the Destroy call.
    game.Frame();
    EXPECT_FALSE(SoundManager::instance);
}

TEST(SoundSettings, EffectsPlayOnlyWhileTheEffectsSettingIsExactlyOne) {
    RegisterSoundScreen();
    // The 2 shows that the setting is compared with one and not treated as a plain flag.
    for (int sfx : {1, 0, 2}) {
        SCOPED_TRACE(sfx);
        HeadlessGame run;
        run.prefs().SetInt("SFX", sfx);
        run.Load(kScreen);
        run.audio().Clear();
        // Two of the same name in one frame both play, as one-shots at full volume.
        SoundManager::instance->PlayingSound("ItemClick");
        SoundManager::instance->PlayingSound("ItemClick");
        SoundManager::instance->PlayingSound("Burn");
        // With SFX 1 the counts are 2 for ItemClick and 1 for Burn; with 0 or 2 both are 0, and
        // the loop over the events then has nothing to check.
        int want = sfx == 1 ? 1 : 0;
        EXPECT_EQ(run.audio().CountOf("ItemClick"), 2 * want);
        EXPECT_EQ(run.audio().CountOf("Burn"), want);
        for (auto& e : run.audio().events()) {
            EXPECT_EQ(e.kind, AudioEvent::Kind::OneShot);
            EXPECT_FLOAT_EQ(e.volume, 1.0f);
        }
    }
}

TEST_F(SoundManagerTest, EveryEffectNameOfTheGameIsCarried) {
    auto& sound = Start(1, 1, 1);
    // The set folds repeated names together, so a duplicate in the table would not add to the 45.
    std::set<std::string_view> distinct(SoundManager::kSoundNames.begin(), SoundManager::kSoundNames.end());
    EXPECT_EQ(distinct.size(), 45u);
    ASSERT_EQ(sound.sound_List.size(), 45u);
    for (std::string_view name : {"NeverBurn", "DoubleProfit", "FastCooking", "InstantServe", "ScoreCounter",
                                  "LevelCompleteCard", "coincollect", "HOHOHO", "Puch", "Storebuy"})
        EXPECT_TRUE(distinct.contains(name)) << name;
    size_t warningsBefore = Warnings();
    for (std::string_view name : SoundManager::kSoundNames) {
        SCOPED_TRACE(name);
        sound.PlayingSound(std::string(name));
        EXPECT_EQ(game.audio().CountOf(name), 1);
    }
    EXPECT_EQ(game.audio().events().size(), 45u);
    EXPECT_EQ(Warnings(), warningsBefore);
    // Also by name, as an animation event would call it.
    sound.Call(VELMORRA_METHOD(SoundManager, PlayingSound), std::string("Horn"));
    // One Horn comes from the loop over all names and the second from the call by name.
    EXPECT_EQ(game.audio().CountOf("Horn"), 2);
}

TEST_F(SoundManagerTest, AnUnknownNamePlaysNothingAndLogsAWarning) {
    auto& sound = Start(1, 1, 1);
    // Two of these differ from a carried name only by case or by a trailing space, so a match has
    // to be exact.
    for (const char* name : {"NoSuchSound", "itemclick", "ItemClick ", ""}) {
        SCOPED_TRACE(name);
        size_t before = Warnings();
        sound.PlayingSound(name);
        EXPECT_EQ(Warnings(), before + 1);
        EXPECT_EQ(engine::Debug::Lines().back().text, std::string("no sound named \"") + name + "\"");
    }
    EXPECT_TRUE(game.audio().events().empty());
    // With effects off a misspelt name is still reported.
    SoundManager::sfx = 0;
    size_t before = Warnings();
    sound.PlayingSound("Nope");
    EXPECT_EQ(Warnings(), before + 1);
}

TEST_F(SoundManagerTest, FindSoundTakesTheFirstExactMatchOrTheCount) {
    auto& sound = Start(1, 1, 1);
    // Replaces the whole list with three entries, two of them under one name. A failed search
    // therefore returns 3, the list's size, which is not a valid index and must be tested for
    // before use.
    sound.sound_List = {{"Tap", "tap_1"}, {"Pop", "pop"}, {"Tap", "tap_2"}};
    EXPECT_EQ(sound.FindSound("Tap"), 0);
    EXPECT_EQ(sound.FindSound("Pop"), 1);
    EXPECT_EQ(sound.FindSound("tap"), 3);
    EXPECT_EQ(sound.FindSound("Burn"), 3);
    sound.PlayingSound("Tap");
    EXPECT_EQ(game.audio().CountOf("tap_1"), 1);
    EXPECT_EQ(game.audio().CountOf("tap_2"), 0);
}

TEST_F(SoundManagerTest, MenuMusicFollowsTheMusicSetting) {
    auto& sound = Start(1, 0, 1);  // effects off: the music still plays
    engine::AudioSource& bgm = *sound.bgmSound;
    EXPECT_EQ(&game.Comp<engine::AudioSource>("Engine/bgmSound"), &bgm);

    sound.ManageBGM();
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_EQ(bgm.clip, "MenuMusic");
    EXPECT_FLOAT_EQ(bgm.volume(), 0.5f);
    sound.isstorySound = true;
    sound.StartBGM();  // from the start, on the story clip
    EXPECT_EQ(bgm.clip, "StoryMusic");
    auto plays = Events(AudioEvent::Kind::SourcePlay);
    // One play comes from ManageBGM and one from StartBGM, so index 1 is the story clip's start.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].clip, "StoryMusic");
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);

    // Off: the source gets the clip and stops.
    SoundManager::music = 0;
    sound.isstorySound = false;
    sound.ManageBGM();
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_EQ(bgm.clip, "MenuMusic");

    // Any other value leaves the source as it is.
    SoundManager::music = 1;
    sound.ManageBGM();
    SoundManager::music = 3;
    // The story flag is set so that a wrong reaction would show: ManageBGM would switch the clip
    // to StoryMusic and Splash_Sound to Splash. The clip staying MenuMusic proves that neither
    // acted on the value 3.
    sound.isstorySound = true;
    sound.ManageBGM();
    sound.Splash_Sound();
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_EQ(bgm.clip, "MenuMusic");
}

TEST_F(SoundManagerTest, SplashClipPlaysOnTheMenuSourceByTheMusicSetting) {
    auto& sound = Start(1, 1, 1);
    sound.Call(VELMORRA_METHOD(SoundManager, Splash_Sound));
    EXPECT_EQ(sound.bgmSound->clip, "Splash");
    EXPECT_TRUE(sound.bgmSound->isPlaying());
    EXPECT_FLOAT_EQ(sound.bgmSound->volume(), 0.5f);
    SoundManager::music = 0;
    sound.Splash_Sound();
    EXPECT_FALSE(sound.bgmSound->isPlaying());
}

TEST_F(SoundManagerTest, LevelMusicStopsTheMenuMusicAndPlaysADrawnClip) {
    auto& sound = Start(1, 1, 1);
    sound.ManageBGM();
    sound.Bgm_Ingame_Sound();
    EXPECT_FALSE(sound.bgmSound->isPlaying());
    ASSERT_TRUE(sound.IngameSound->isPlaying());
    EXPECT_FLOAT_EQ(sound.IngameSound->volume(), 0.35f);
    EXPECT_EQ(game.Find("Engine/IngameSound"), &sound.IngameSound->object());

    // A clip is drawn anew at each level start: every clip of the array comes up.
    std::set<std::string> drawn;
    // If the three clips are equally likely, the chance that 60 draws miss one is about 3 x
    // (2/3)^60, below one in a billion.
    for (int i = 0; i < 60; ++i) {
        sound.Bgm_Ingame_Sound();
        drawn.insert(sound.IngameSound->clip);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Level_A", "Level_B", "Level_C"}));
    // With a single entry the draw has to stay within the array's current size, not the size it
    // had at the start.
    sound.IngameClip = {"Only"};
    for (int i = 0; i < 5; ++i) {
        sound.Bgm_Ingame_Sound();
        EXPECT_EQ(sound.IngameSound->clip, "Only");
    }

    sound.Bgm_Ingame_STOPSound();
    EXPECT_FALSE(sound.IngameSound->isPlaying());
    EXPECT_EQ(Events(AudioEvent::Kind::SourceStop).back().clip, "Only");
}

TEST_F(SoundManagerTest, WithMusicOffALevelStartPlaysNoMusicButStillDraws) {
    auto& sound = Start(0, 1, 1);
    // Seeded so that the number drawn after the level start reveals how many draws the call used.
    engine::Random::Seed(42);
    sound.Bgm_Ingame_Sound();
    int next = engine::Random::Range(0, 1000);
    EXPECT_TRUE(Events(AudioEvent::Kind::SourcePlay).empty());
    EXPECT_FALSE(sound.IngameSound->isPlaying());
    EXPECT_FLOAT_EQ(sound.IngameSound->volume(), 0.35f);

    engine::Random::Seed(42);
    // Replays the same seed with one draw over the three clips in place of the call. The following
    // numbers agree only if the level start also drew once with music off, so the music setting
    // does not shift the random sequence for later draws.
    engine::Random::Range(0, 3);
    EXPECT_EQ(next, engine::Random::Range(0, 1000));

    // A value other than 0 or 1 leaves both sources alone.
    SoundManager::music = 1;
    // Gets the menu music playing first, so that the level start with the value 5 has something it
    // could wrongly stop.
    sound.ManageBGM();
    SoundManager::music = 5;
    sound.Bgm_Ingame_Sound();
    EXPECT_TRUE(sound.bgmSound->isPlaying());
    EXPECT_FALSE(sound.IngameSound->isPlaying());
}

TEST_F(SoundManagerTest, TheMusicSourcesAreKeptAcrossScreenLoads) {
    auto& sound = Start(1, 1, 1);
    // Must come before the load, since it is what keeps Engine, and the child objects holding the
    // sources, alive through the change of screen.
    game.world().DontDestroyOnLoad(game.Get("Engine"));
    sound.ManageBGM();
    // This screen creates no Engine, so the manager found afterwards can only be the one that was
    // kept.
    engine::World::RegisterScreen("Other", [](engine::World& w) { w.Create("Thing"); });
    game.world().LoadScreen("Other");
    game.Frame();
    ASSERT_TRUE(SoundManager::instance);
    EXPECT_TRUE(SoundManager::instance->bgmSound->isPlaying());
    EXPECT_NE(game.Find("Engine/bgmSound"), nullptr);
}

}  // namespace

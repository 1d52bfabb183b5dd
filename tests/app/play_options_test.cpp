// The play command's arguments: what each option takes, the steps in their order with the default frames
// when none are given, and an error naming each value that is refused.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/PlayOptions.h"
#include "menu/Levels.h"

namespace {

using play::Options;
using play::ParseOptions;
using play::Step;

// One parse in a single value: the returned flag with both out-parameters, so a test can read an
// option or the error straight from the call. `ok` starts false, so a Parsed that was never filled
// reads as refused.
struct Parsed {
    bool ok = false;
    Options options;
    std::string error;
};

// Each call fills a fresh Parsed, so no option, step or error carries over from an earlier parse
// in the same test.
Parsed Parse(std::vector<std::string_view> args) {
    Parsed p;
    p.ok = ParseOptions(args, p.options, p.error);
    return p;
}

TEST(PlayOptions, TakesEachOptionAndKeepsTheStepsInOrder) {
    // Both ends of the frame range are here, 0 and 10000000, and both are accepted. Of the six
    // arguments, --headless and --level set options and add no step, which leaves the four steps
    // counted below.
    const Parsed p = Parse({"--headless", "--level=37", "--tap=Canvas/Play", "--frames=0", "--end-play=250",
                            "--frames=10000000"});
    // An ASSERT, because the checks after it read options that mean nothing once the parse is
    // refused.
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.level, 37);
    EXPECT_TRUE(p.options.levelGiven) << "the run starts on its kitchen";
    // The size is asserted before the steps are indexed: a shorter vector would be read past its
    // end.
    ASSERT_EQ(p.options.steps.size(), 4u) << "no default frames when some are given";
    EXPECT_EQ(p.options.steps[0].kind, Step::Kind::Tap);
    EXPECT_EQ(p.options.steps[0].path, "Canvas/Play");
    EXPECT_EQ(p.options.steps[1].kind, Step::Kind::Frames);
    EXPECT_EQ(p.options.steps[1].count, 0);
    EXPECT_EQ(p.options.steps[2].kind, Step::Kind::EndPlay);
    EXPECT_EQ(p.options.steps[2].count, 250);
    // Ties the constant to the literal 10000000 above. The refusal table further down spells the
    // same limit out, so a new limit has to be changed in all these places.
    EXPECT_EQ(p.options.steps[3].count, play::kMostFrames);

    // A tap alone does not count as giving frames: the default frames are still added, and in
    // front of it, so two steps come from one step argument. The level reads 1 when none is named,
    // and only `levelGiven` tells that from an explicit --level=1.
    const Parsed shot = Parse({"--screenshot=out.png", "--screen=MainMenu", "--tap=X"});
    ASSERT_TRUE(shot.ok) << shot.error;
    EXPECT_EQ(shot.options.screenshot, "out.png");
    EXPECT_EQ(shot.options.screen, "MainMenu");
    EXPECT_EQ(shot.options.level, 1);
    EXPECT_FALSE(shot.options.levelGiven);
    ASSERT_EQ(shot.options.steps.size(), 2u);
    EXPECT_EQ(shot.options.steps[0].kind, Step::Kind::Frames) << "the default frames come first";
    EXPECT_EQ(shot.options.steps[0].count, play::kDefaultScreenshotFrames);
    EXPECT_EQ(shot.options.steps[1].kind, Step::Kind::Tap);

    // The text arrives unchanged, with its non-ASCII letters and its line break, in the same
    // `path` field that a tap uses for its object.
    const Parsed typing = Parse({"--tap=Canvas/Field", "--type=Grüße\nline two", "--frames=5"});
    ASSERT_TRUE(typing.ok) << typing.error;
    ASSERT_EQ(typing.options.steps.size(), 3u);
    EXPECT_EQ(typing.options.steps[1].kind, Step::Kind::Type);
    EXPECT_EQ(typing.options.steps[1].path, "Grüße\nline two");

    // The offsets follow the last colon and are split at the comma. "a:b:0,-4000" gives the path
    // "a:b", dx 0 and dy -4000, which is the lowest offset taken.
    const Parsed drag = Parse({"--frames=1", "--drag=Canvas/Book/Corner:-300,45", "--drag=a:b:0,-4000"});
    ASSERT_TRUE(drag.ok) << drag.error;
    ASSERT_EQ(drag.options.steps.size(), 3u);
    EXPECT_EQ(drag.options.steps[1].kind, Step::Kind::Drag);
    EXPECT_EQ(drag.options.steps[1].path, "Canvas/Book/Corner");
    EXPECT_EQ(drag.options.steps[1].dx, -300);
    EXPECT_EQ(drag.options.steps[1].dy, 45);
    EXPECT_EQ(drag.options.steps[2].path, "a:b") << "the last colon ends the path";
    EXPECT_EQ(drag.options.steps[2].dy, -4000);

    // A repeated seed is no error and replaces the earlier one, whereas repeated steps add up. The
    // first value is 2^64 - 1, the largest that 64 unsigned bits hold.
    const Parsed seeded = Parse({"--seed=18446744073709551615", "--headless", "--seed=0"});
    ASSERT_TRUE(seeded.ok) << seeded.error;
    ASSERT_TRUE(seeded.options.seed.has_value());
    EXPECT_EQ(*seeded.options.seed, 0u) << "the last seed given holds";
    // Parsed on its own, because above the largest seed was replaced by 0 and its value was never
    // seen.
    EXPECT_EQ(*Parse({"--seed=18446744073709551615"}).options.seed, 18446744073709551615u);
    // The seed is optional because 0 is a seed like the others and cannot stand for "none given".
    EXPECT_FALSE(Parse({"--headless"}).options.seed.has_value()) << "no seed: the run draws its own";

    // With no step argument at all the default frames are the only step, and a headless run takes
    // their number from its own constant, not the screenshot's.
    const Parsed headless = Parse({"--headless"});
    ASSERT_TRUE(headless.ok);
    ASSERT_EQ(headless.options.steps.size(), 1u);
    EXPECT_EQ(headless.options.steps[0].count, play::kDefaultHeadlessFrames);
}

TEST(PlayOptions, LevelTakesEveryLevelOfTheMapAndNoOther) {
    for (int level = 1; level <= Levels::kMapLevels; ++level) {
        const std::string arg = "--level=" + std::to_string(level);
        const Parsed p = Parse({arg});
        ASSERT_TRUE(p.ok) << arg << ": " << p.error;
        EXPECT_EQ(p.options.level, level);
    }
    // The first level past the end, taken from the constant so that it stays the nearest refused
    // value when the map grows.
    const std::string past = std::to_string(Levels::kMapLevels + 1);
    // The view of `past` borrows that string's characters, so the string has to be a named local
    // that outlives the loop.
    for (std::string_view bad : {std::string_view("0"), std::string_view(past), std::string_view("120"),
                                 std::string_view("-1"), std::string_view("")}) {
        const std::string arg = "--level=" + std::string(bad);
        const Parsed p = Parse({arg});
        EXPECT_FALSE(p.ok) << arg;
        // The whole message is compared, not a part of it, so its wording, the range and the
        // quoting of the refused value are all fixed here, even for the empty value, which shows
        // as "".
        EXPECT_EQ(p.error, "--level takes a level of the map, from 1 to " +
                               std::to_string(Levels::kMapLevels) + ", not \"" + std::string(bad) + "\"");
    }
}

// Each refused argument is named in the error, and so is what the option takes.
TEST(PlayOptions, RefusedArgumentsAreNamed) {
    // `error` is a piece looked for anywhere in the message. Each option has one row with its full
    // wording; its other rows need only the quoted value.
    struct Case {
        const char* arg;
        const char* error;
    };
    // Numbers have one spelling: digits with no plus sign, space or leading zero, so "007" and
    // "-0" are refused though their values are in range. Each limit is tried one past its end:
    // 10000001 frames, 1000000001 coins, an offset of 4001, and the seed 18446744073709551616,
    // which would wrap to 0 in 64 bits. The 115 is written out, so these rows change along with
    // Levels::kMapLevels.
    const Case cases[] = {
        {"--level=abc", "--level takes a level of the map, from 1 to 115, not \"abc\""},
        {"--level=5x", "not \"5x\""},
        {"--level= 5", "not \" 5\""},
        {"--level=+5", "not \"+5\""},
        {"--level=99999999999999999999", "not \"99999999999999999999\""},
        {"--frames=-1", "--frames takes a number of frames from 0 to 10000000, not \"-1\""},
        {"--frames=10000001", "not \"10000001\""},
        {"--frames=1.5", "not \"1.5\""},
        {"--frames=-0", "--frames takes a number of frames from 0 to 10000000, not \"-0\""},
        {"--frames=00", "not \"00\""},
        {"--frames=007", "not \"007\""},
        {"--level=01", "--level takes a level of the map, from 1 to 115, not \"01\""},
        {"--end-play=-0", "not \"-0\""},
        {"--drag=X:-0,5", "not \"X:-0,5\""},
        {"--drag=X:1,05", "not \"X:1,05\""},
        {"--end-play=", "--end-play takes coins from 0 to 1000000000, not \"\""},
        {"--end-play=1000000001", "not \"1000000001\""},
        {"--tap=", "--tap takes the path of an object, not an empty one"},
        {"--type=", "--type takes the text to type, not an empty one"},
        {"--screenshot=", "--screenshot takes a file name, not an empty one"},
        {"--screen=", "--screen takes the name of a screen, not an empty one"},
        {"--drag=X:1",
         "--drag takes PATH:DX,DY, an object's path and how far to move from it in design pixels "
         "(each from -4000 to 4000), not \"X:1\""},
        {"--drag=:1,2", "not \":1,2\""},
        {"--drag=X", "not \"X\""},
        {"--drag=X:1,4001", "not \"X:1,4001\""},
        {"--drag=X:1,2,3", "not \"X:1,2,3\""},
        {"--seed=", "--seed takes a number from 0 to 18446744073709551615, not \"\""},
        {"--seed=18446744073709551616", "not \"18446744073709551616\""},
        {"--seed=-1", "not \"-1\""},
        {"--seed=07", "not \"07\""},
        {"--seed=0x10", "not \"0x10\""},
        {"--levle=3", "unknown argument \"--levle=3\""},
        {"--level", "unknown argument \"--level\""},
        {"level=3", "unknown argument \"level=3\""},
        {"", "unknown argument \"\""},
    };
    for (const auto& c : cases) {
        // A good argument goes first, so the refusal has to come from the second one and name it.
        const Parsed p = Parse({"--headless", c.arg});
        EXPECT_FALSE(p.ok) << c.arg;
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.arg << ": " << p.error;
    }
    // A headless run draws nothing, so a screenshot with it is refused, whichever comes first.
    for (const auto& args :
         {std::vector<std::string_view>{"--headless", "--screenshot=out.png"},
          std::vector<std::string_view>{"--screenshot=out.png", "--frames=5", "--headless"}}) {
        // In the second order a step stands between the two options, so the clash is found even
        // when they are not neighbours.
        const Parsed p = Parse(args);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(
            p.error,
            "--headless draws nothing, so it takes no --screenshot (a screenshot run needs no display)");
    }
    // The first bad argument is the one named.
    EXPECT_EQ(Parse({"--frames=x", "--level=0"}).error.find("--frames"), 0u);
}

}  // namespace

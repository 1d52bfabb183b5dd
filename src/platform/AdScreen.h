#pragma once
// What the ad networks show over the game: banner strips along the bottom (or top) edge, and at most one
// full-screen ad, an interstitial card or a rewarded video with its countdown.
//
// While a full-screen ad shows it is the network's own screen over the game, as on a phone: the world
// holds the game (World::Step). No game time passes (the clock's scaled and level times, routines, delayed
// calls, tweens and clips all stand still), no component's Update runs, the game sees no taps and no back
// key; only the network clients, the ad networks and the game services are polled, on real time. The
// taps and the back key go to the ad. The game is not told of an application pause for the ad itself (it
// has not left the program); a real pause while an ad shows (the window minimised) reaches the game as at
// any other time.
//
// A banner does not hold the game: a press that starts on a banner strip is the banner's, until its
// release; every other press goes to the game.
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace engine {

// One part of the ads' picture, in design coordinates (origin bottom left): a filled box with a text
// centred in it (either may be empty).
struct AdPicturePart {
    std::string name;  // "AdBanner", "AdBannerClose", "AdDim", "AdCard", "AdTitle", "AdCountdown", "AdClose"
    Vec2 min, max;
    Color fill{0, 0, 0, 0};
    std::string text;
    int fontSize = 28;
    Color textColor = Color::white();
    bool rounded = false;
    Vec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class AdScreen {
public:
    virtual ~AdScreen() = default;
    // A full-screen ad shows: the world holds the game.
    virtual bool holdsGame() const = 0;
    // The frame's presses, moves and releases: the ads take theirs out of the list, the rest stay in order.
    virtual void TakePointer(std::vector<PointerInput>& events, Vec2 screenSize) = 0;
    // The back key went down while the game is held.
    virtual void Back() = 0;
    // The picture over the game, back to front.
    virtual std::vector<AdPicturePart> Picture(Vec2 screenSize) const = 0;
};

}  // namespace engine

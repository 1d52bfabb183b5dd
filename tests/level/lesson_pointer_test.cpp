// Where a lesson's arrow, ring and box go around a target on the screen: the arrow's tip on the target and
// its body inside the screen, off the target's own parts and off what the screen asks to read, the ring
// round the target without crossing it or a label beside it, the box at its usual place unless that
// covers the target, the arrow or a text, and off the panel the target lies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LessonPointer.h"

namespace {

using engine::Rect;
using engine::Vec2;

Rect Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }
bool Meet(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool Holds(const Rect& outer, const Rect& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}
Rect Around(Vec2 c, Vec2 size) {
    return {{c.x - size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y + size.y / 2}};
}

// A scene whose 72-unit arrow points at the target among the texts.
lesson::Scene ArrowScene(const Rect& target, const std::vector<Rect>& texts) {
    lesson::Scene scene;
    scene.target = target;
    scene.arrowSize = {72, 72};
    scene.texts = texts;
    return scene;
}

TEST(LessonPointer, TheArrowPointsFromTheFirstSideThatIsOnTheScreenAndOffWhatIsWritten) {
    struct Case {
        const char* what;
        Rect target;
        std::vector<Rect> texts;
        float
            angle;  // the way the arrow points: 270 down from above, 90 up from below, 0 right from the left
        std::vector<Rect> own = {};  // the target's own parts
    };
    const Case cases[] = {
        {"in the middle", Box(600, 320, 680, 400), {}, 270},
        {"against the top edge", Box(600, 650, 680, 720), {}, 90},
        {"in the top right corner", Box(1200, 650, 1280, 720), {}, 90},
        {"under a line of text", Box(600, 320, 680, 400), {Box(560, 400, 720, 480)}, 90},
        {"between two lines of text",
         Box(600, 320, 680, 400),
         {Box(560, 400, 720, 480), Box(560, 240, 720, 320)},
         0},
        // A machine's bubble over it, and a count in a slot's corner: the arrow hides neither.
        {"under its own bubble", Box(600, 320, 680, 400), {}, 90, {Box(620, 396, 660, 436)}},
        {"with a count in its lower right corner",
         Box(600, 320, 680, 400),
         {Box(560, 400, 720, 480)},
         0,
         {Box(665, 322, 678, 338)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lesson::Scene scene = ArrowScene(c.target, c.texts);
        scene.own = c.own;
        const lesson::Placement p = lesson::Place(scene);
        EXPECT_EQ(p.angle, c.angle);
        EXPECT_TRUE(c.target.Contains(p.tip)) << p.tip.x << ", " << p.tip.y;
        const Rect arrow = Around(p.arrowCentre, scene.arrowSize);
        EXPECT_TRUE(Holds(scene.view, arrow));
        for (const Rect& t : c.texts) EXPECT_FALSE(Meet(arrow, t));
        for (const Rect& o : c.own) EXPECT_FALSE(Meet(arrow, o));
        // The ring goes round the target, clear of it.
        EXPECT_TRUE(Holds(p.ring, c.target));
        EXPECT_GT(c.target.min.x - p.ring.min.x, 5);
        EXPECT_GT(p.ring.max.y - c.target.max.y, 5);
    }
}

TEST(LessonPointer, TheBoxStaysAtItsPlaceUnlessItWouldCoverTheTargetTheArrowOrAText) {
    struct Case {
        const char* what;
        Rect target;
        std::vector<Rect> texts;
        bool stays;
    };
    const Case cases[] = {
        {"a target far from the box", Box(600, 500, 680, 580), {}, true},
        {"a target under the box", Box(600, 100, 680, 160), {}, false},
        {"a target just above the box, its ring reaching into it", Box(600, 175, 680, 235), {}, false},
        {"a text under the box", Box(600, 500, 680, 580), {Box(500, 120, 800, 150)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lesson::Scene scene = ArrowScene(c.target, c.texts);
        scene.box = true;
        scene.boxSize = {600, 112};
        scene.boxHome = {640, 110};
        scene.narrowBoxSize = {440, 140};
        const lesson::Placement p = lesson::Place(scene);
        EXPECT_EQ(p.boxCentre == scene.boxHome, c.stays) << p.boxCentre.x << ", " << p.boxCentre.y;
        const Rect box =
            Around(p.boxCentre, p.boxShape == lesson::BoxShape::Narrow ? scene.narrowBoxSize : scene.boxSize);
        EXPECT_TRUE(Holds(scene.view, box));
        EXPECT_FALSE(Meet(box, p.ring));
        EXPECT_FALSE(Meet(box, Around(p.arrowCentre, scene.arrowSize)));
        for (const Rect& t : c.texts) EXPECT_FALSE(Meet(box, t));
    }
}

TEST(LessonPointer, TheRingPassesBetweenTheTargetAndWhatLiesBesideItWhereItCanCentredOnTheTarget) {
    const Rect target = Box(600, 320, 680, 400);
    struct Case {
        const char* what;
        std::vector<Rect> clear;
        bool closer;  // the ring comes closer across
    };
    const Case cases[] = {
        {"nothing beside it", {}, false},
        {"a label 7 pixels to its left", {Box(540, 350, 593, 370)}, true},
        {"a label 7 pixels to its right", {Box(687, 350, 740, 370)}, true},
        {"a label far to its left", {Box(400, 350, 500, 370)}, false},
        {"a label 2 pixels to its left, too close to pass between", {Box(540, 350, 598, 370)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect ring = lesson::RingAround(target, c.clear);
        EXPECT_TRUE(Holds(ring, target));
        EXPECT_GT(target.min.y - ring.min.y, 5) << "the band crosses the target";
        EXPECT_GT(target.min.x - ring.min.x, 5) << "the band crosses the target";
        EXPECT_FLOAT_EQ(ring.center().x, target.center().x);
        EXPECT_FLOAT_EQ(ring.center().y, target.center().y);
        EXPECT_EQ(target.min.x - ring.min.x < 13, c.closer) << ring.min.x;
        if (c.closer) {
            for (const Rect& r : c.clear) EXPECT_FALSE(Meet(ring, r)) << "the ring cuts what lies beside it";
        }
    }
}

TEST(LessonPointer, TheBoxRestsOffThePanelTheTargetLiesOnInItsSlimShapeWhereNoOtherFits) {
    // The results panel over most of the screen, the awarded card on it.
    lesson::Scene scene = ArrowScene(Box(610, 150, 670, 240), {});
    scene.panel = Box(260, 40, 1020, 680);
    scene.box = true;
    scene.boxSize = {600, 138};
    scene.boxHome = {640, 110};
    scene.narrowBoxSize = {440, 166};
    scene.slimBoxSize = {240, 250};
    const lesson::Placement p = lesson::Place(scene);
    EXPECT_EQ(p.boxShape, lesson::BoxShape::Slim);
    const Rect box = Around(p.boxCentre, scene.slimBoxSize);
    EXPECT_TRUE(Holds(scene.view, box));
    EXPECT_FALSE(Meet(box, *scene.panel));

    // A smaller panel, which leaves the box its usual place under it.
    scene.target = Box(610, 400, 670, 490);
    scene.panel = Box(400, 300, 880, 680);
    const lesson::Placement q = lesson::Place(scene);
    EXPECT_EQ(q.boxShape, lesson::BoxShape::Usual);
    EXPECT_TRUE(q.boxCentre == scene.boxHome);
}

}  // namespace

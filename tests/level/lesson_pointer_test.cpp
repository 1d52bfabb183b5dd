// Where a lesson's arrow, ring and box go around a target on the screen: the arrow's tip on the target and
// its body inside the screen and off what the screen asks to read, the ring round the target without
// crossing it, the box at its usual place unless that covers the target, the arrow or a text.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lesson::Scene scene = ArrowScene(c.target, c.texts);
        const lesson::Placement p = lesson::Place(scene);
        EXPECT_EQ(p.angle, c.angle);
        EXPECT_TRUE(c.target.Contains(p.tip)) << p.tip.x << ", " << p.tip.y;
        const Rect arrow = Around(p.arrowCentre, scene.arrowSize);
        EXPECT_TRUE(Holds(scene.view, arrow));
        for (const Rect& t : c.texts) EXPECT_FALSE(Meet(arrow, t));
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
        const Rect box = Around(p.boxCentre, p.narrowBox ? scene.narrowBoxSize : scene.boxSize);
        EXPECT_TRUE(Holds(scene.view, box));
        EXPECT_FALSE(Meet(box, p.ring));
        EXPECT_FALSE(Meet(box, Around(p.arrowCentre, scene.arrowSize)));
        for (const Rect& t : c.texts) EXPECT_FALSE(Meet(box, t));
    }
}

}  // namespace

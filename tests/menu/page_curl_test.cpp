// The page curl's geometry: the book's points, the corner kept on the book, the fold, the clipping
// rectangles along it, where a released page goes and the tween's steps.
#include <gtest/gtest.h>

#include <cmath>

#include "menu/PageCurl.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using page_curl::FlipMode;

float Dist(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
Vec3 Identity(Vec3 p) { return p; }

// The recipe book's rectangle: 600 x 332, centred on the canvas.
page_curl::Geometry Book() { return page_curl::Compute({600, 332}, 1, {0, 0, 0}, Identity); }

TEST(PageCurl, TheBooksPointsFollowFromItsRectangle) {
    const page_curl::Geometry g = page_curl::Compute({600, 400}, 1, {0, 0, 0}, Identity);
    EXPECT_EQ(g.sb, (Vec3{0, -200, 0}));
    EXPECT_EQ(g.st, (Vec3{0, 200, 0}));
    EXPECT_EQ(g.ebr, (Vec3{299.5f, -200, 0}));
    EXPECT_EQ(g.ebl, (Vec3{-299.5f, -200, 0}));
    EXPECT_FLOAT_EQ(g.radius1, 299.5f);
    EXPECT_NEAR(g.radius2, 499.70f, 0.01f);
    EXPECT_FLOAT_EQ(g.clipSize.x, 299.5f);
    EXPECT_NEAR(g.clipSize.y, 579.7f, 0.001f);

    // On a canvas scaled by 2, placed elsewhere: the points are the rectangle's own, converted into it.
    const Vec3 centre{100, 50, 7};
    auto toLocal = [centre](Vec3 w) { return Vec3{(w.x - centre.x) / 2, (w.y - centre.y) / 2, w.z}; };
    const page_curl::Geometry s = page_curl::Compute({600, 400}, 2, centre, toLocal);
    EXPECT_EQ(s.sb, (Vec3{0, -200, 0})) << "z is 0 in the rectangle's space";
    EXPECT_FLOAT_EQ(s.ebr.x, 299.75f);  // (2 x 600 - 1) / 2 world units, halved
    EXPECT_FLOAT_EQ(s.radius1, 299.75f);
    EXPECT_FLOAT_EQ(s.clipSize.x, 299.75f);
}

TEST(PageCurl, TheCornerStaysWithinBothCircles) {
    const page_curl::Geometry g = Book();
    struct Case {
        Vec3 finger;
        Vec3 corner;  // where known exactly; else only the circles are checked
        bool exact;
    };
    const Case cases[] = {
        {{200, -100, 5}, {200, -100, 0}, true},          // on the page: the finger itself
        {{0, 1000, 0}, {0, 133.5f, 0}, true},            // far above: on the spine's bottom circle
        {{0, -1000, 0}, {0, 166 - g.radius2, 0}, true},  // far below: on the spine's top circle
        {{5000, -300, 0}, {}, false},                    // far out to the right and down
        {{-5000, 600, 0}, {}, false},                    // far out to the left and up
        {{-290, -160, 0}, {-290, -160, 0}, true},        // by the left page's corner
    };
    for (const Case& k : cases) {
        const Vec3 c = page_curl::CornerPosition(g, k.finger);
        EXPECT_EQ(c.z, 0);
        EXPECT_LE(Dist(c, g.sb), g.radius1 + 1e-3f) << k.finger.x << "," << k.finger.y;
        EXPECT_LE(Dist(c, g.st), g.radius2 + 1e-3f) << k.finger.x << "," << k.finger.y;
        if (k.exact) {
            EXPECT_NEAR(c.x, k.corner.x, 1e-3f) << k.finger.x << "," << k.finger.y;
            EXPECT_NEAR(c.y, k.corner.y, 1e-3f) << k.finger.x << "," << k.finger.y;
        }
    }
    // A finger far out to the right and down: the corner comes to the top circle, along the line from the
    // spine's top through the point on the bottom circle.
    const Vec3 far = page_curl::CornerPosition(g, {5000, -300, 0});
    EXPECT_NEAR(Dist(far, g.st), g.radius2, 1e-3f);
    const float a = std::atan2(-300 - g.sb.y, 5000 - g.sb.x);
    const Vec3 onBottom{g.sb.x + g.radius1 * std::cos(a), g.sb.y + g.radius1 * std::sin(a), 0};
    EXPECT_NEAR(std::atan2(far.y - g.st.y, far.x - g.st.x),
                std::atan2(onBottom.y - g.st.y, onBottom.x - g.st.x), 1e-5f);
}

TEST(PageCurl, TheFoldIsHalfwayBetweenTheCornerAndTheBookCornerAndNeverCrossesTheSpine) {
    const page_curl::Geometry g = Book();
    struct Case {
        FlipMode mode;
        Vec3 corner;
        float t1x;    // where the fold meets the bottom edge
        float angle;  // degrees, from the midpoint to t1
        bool held;    // held at the spine
    };
    const Case cases[] = {
        {FlipMode::RightToLeft, {200, -100, 0}, 227.86f, -123.56f, false},
        {FlipMode::RightToLeft, {-150, 150, 0}, 0, -115.32f, true},
        {FlipMode::LeftToRight, {-200, -100, 0}, -227.86f, -56.44f, false},
        {FlipMode::LeftToRight, {150, 150, 0}, 0, -64.68f, true},
    };
    for (const Case& k : cases) {
        const Vec3 bookCorner = k.mode == FlipMode::RightToLeft ? g.ebr : g.ebl;
        Vec3 t1;
        const float angle = page_curl::FoldAngle(g, k.corner, bookCorner, t1);
        EXPECT_NEAR(t1.x, k.t1x, 0.01f) << k.corner.x;
        EXPECT_EQ(t1.y, g.sb.y);
        EXPECT_NEAR(angle, k.angle, 0.01f) << k.corner.x;
        // Off the spine, the fold is as far from the corner as from the book corner.
        if (!k.held) {
            EXPECT_NEAR(Dist(t1, k.corner), Dist(t1, bookCorner), 0.01f);
        }
    }
    // The spine rule on its own: a fold on the far side of the spine from the book corner is held there.
    EXPECT_EQ(page_curl::NormalizeT1X(-5, g.ebr, g.sb), 0);
    EXPECT_EQ(page_curl::NormalizeT1X(5, g.ebl, g.sb), 0);
    EXPECT_EQ(page_curl::NormalizeT1X(5, g.ebr, g.sb), 5);
    EXPECT_EQ(page_curl::NormalizeT1X(-5, g.ebl, g.sb), -5);
}

TEST(PageCurl, TheClipsMeetAtTheFoldTheTurningPageOnOneSideThePageBeneathOnTheOther) {
    const page_curl::Geometry g = Book();
    struct Case {
        FlipMode mode;
        Vec3 finger;
    };
    const Case cases[] = {
        {FlipMode::RightToLeft, {200, -100, 0}},  {FlipMode::RightToLeft, {50, 0, 0}},
        {FlipMode::RightToLeft, {-200, -60, 0}},  {FlipMode::RightToLeft, {250, -160, 0}},
        {FlipMode::LeftToRight, {-200, -100, 0}}, {FlipMode::LeftToRight, {-50, 0, 0}},
        {FlipMode::LeftToRight, {200, -60, 0}},
    };
    for (const Case& k : cases) {
        const bool rtl = k.mode == FlipMode::RightToLeft;
        const Vec3 c = page_curl::CornerPosition(g, k.finger);
        const Vec3 bookCorner = rtl ? g.ebr : g.ebl;
        Vec3 t1;
        const float rotation = page_curl::ClipRotation(k.mode, page_curl::FoldAngle(g, c, bookCorner, t1));
        // The turning page's clip lies on the corner's side of the fold; the page beneath shows on the
        // book corner's side.
        const auto page = page_curl::RectCorners(t1.xy(), g.clipSize, {rtl ? 1.0f : 0.0f, 0.15f}, rotation);
        const auto beneath =
            page_curl::RectCorners(t1.xy(), g.clipSize, {rtl ? 0.0f : 1.0f, 0.12f}, rotation);
        const Vec2 cornerSide = c.xy() + (bookCorner.xy() - c.xy()) * 0.05f;
        const Vec2 bookSide = bookCorner.xy() + (c.xy() - bookCorner.xy()) * 0.05f;
        EXPECT_TRUE(page_curl::Inside(page, cornerSide)) << k.finger.x << "," << k.finger.y;
        EXPECT_FALSE(page_curl::Inside(page, bookSide)) << k.finger.x << "," << k.finger.y;
        EXPECT_TRUE(page_curl::Inside(beneath, bookSide)) << k.finger.x << "," << k.finger.y;
        EXPECT_FALSE(page_curl::Inside(beneath, cornerSide)) << k.finger.x << "," << k.finger.y;
        // Their shared edge is the fold line: through t1, at right angles to the corner's way.
        const std::size_t a = rtl ? 1 : 0, b = rtl ? 2 : 3;
        const Vec2 edge = page[b] - page[a];
        const Vec2 way = bookCorner.xy() - c.xy();
        EXPECT_NEAR((edge.x * way.x + edge.y * way.y) / std::hypot(edge.x, edge.y) / std::hypot(way.x, way.y),
                    0, 1e-3f);
        const Vec2 toT1 = t1.xy() - page[a];
        EXPECT_NEAR(edge.x * toT1.y - edge.y * toT1.x, 0, 0.5f) << "t1 lies on the edge";
        // The turning page's bottom edge runs from the corner toward t1.
        const float turn = page_curl::PageRotation(k.mode, c, t1) + (rtl ? 0 : 180);
        EXPECT_NEAR(turn, std::atan2(t1.y - c.y, t1.x - c.x) * page_curl::kRadToDeg, 1e-3f);
    }
}

TEST(PageCurl, AReleasedPageGoesToTheNearerCornerAndAsNearCompletesTheTurn) {
    const page_curl::Geometry g = Book();
    struct Case {
        FlipMode mode;
        Vec3 corner;
        bool completes;
    };
    const Case cases[] = {
        {FlipMode::RightToLeft, {-100, -100, 0}, true},  {FlipMode::RightToLeft, {100, -100, 0}, false},
        {FlipMode::RightToLeft, {0, 50, 0}, true},       {FlipMode::LeftToRight, {100, -100, 0}, true},
        {FlipMode::LeftToRight, {-100, -100, 0}, false}, {FlipMode::LeftToRight, {0, 50, 0}, true},
        {FlipMode::RightToLeft, {280, -150, 0}, false},  // released near its start
    };
    for (const Case& k : cases)
        EXPECT_EQ(page_curl::CompletesTurn(k.mode, k.corner, g), k.completes)
            << k.corner.x << "," << k.corner.y;
}

TEST(PageCurl, TweenStepsAreWholeSteps) {
    EXPECT_EQ(page_curl::TweenSteps(0.15f, 0.025f), 6);
    EXPECT_EQ(page_curl::TweenSteps(0.15f, 0.1f), 1);
    EXPECT_EQ(page_curl::TweenSteps(0.2f, 0.05f), 4);
}

}  // namespace

#pragma once
// Where a lesson's arrow, highlight ring and text box go on the screen: each step names what it points
// at, and all three are placed from that object's rectangle as it is drawn, at the moment the step shows
// and, for the arrow and the ring, in every frame after while it moves (a scrolled map, a panel sliding
// in). The HUD's, the menu's and the book's lessons share it.
//
// Placement works in design pixels of the screen (origin bottom left, as the hit test's); the overlay's
// parts are then set in their parent's local units.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace lesson {

// The rectangle an object is drawn in on the screen: a user-interface element's rectangle, a world
// picture's, or else a world tap area's. Nothing for an object that is inactive or has none of them.
std::optional<engine::Rect> ScreenRect(const engine::UISystem& ui, const engine::Object& o);

// The active object a step points at, found by its name in the scene:
// - a path of the scene ("Items/3", "Canvas/LevelComplete/Panel/LevelComplete_Next_Btn");
// - a path with one "*" for a list's items ("Canvas/.../MachineStore_List/*/Buy_Btn"): of the items that
//   show it, the one nearest the middle of the screen across (the centred item of a strip);
// - a list's path with "*?" and a rule ("Canvas/.../Premium/*?Primium_Image=Food objects/5"): the first
//   item whose part of that name shows that picture;
// - "customer": the figure of the first seated customer of the kitchen;
// - names joined by "|": the first of them found (the button of a prompt while the prompt shows, else
//   the control that opens it).
engine::Object* FindTarget(engine::World& world, std::string_view name);

// The shapes the text box may take: its own; narrower and taller (its text then runs over more lines),
// where its own shape finds no free place; slim, beside the panel the target lies on, where neither
// finds a place off that panel.
enum class BoxShape { Usual, Narrow, Slim };

// What the placement weighs: the screen, the target, the arrow's size, the text box's size in each shape
// and its usual place (when it shows), and what else the screen shows: the target's own small parts as
// drawn (its bubble and what shows in it, a count or a badge on it), which the arrow keeps clear of
// before all else but the screen's edges; texts and controls, which the box and the arrow keep clear of
// next; pictures, which they keep clear of where they can (both with some room about them); where the
// texts' letters lie, which the ring does not cut where it can; and the panel the target lies on (a
// prompt's, the results'), which the box keeps clear of where it can.
struct Scene {
    engine::Rect view{{0, 0}, {1280, 720}};
    engine::Rect target;
    engine::Vec2 arrowSize{80, 80};
    bool box = false;
    engine::Vec2 boxSize;
    engine::Vec2 boxHome;
    // The box's narrower and slim shapes; a shape is not taken when zero.
    engine::Vec2 narrowBoxSize;
    engine::Vec2 slimBoxSize;
    std::vector<engine::Rect> own;
    std::vector<engine::Rect> texts;
    std::vector<engine::Rect> pictures;
    std::vector<engine::Rect> letters;
    std::optional<engine::Rect> panel;
};

struct Placement {
    engine::Vec2 tip;          // the arrow's tip, on the target's edge
    float angle = 0;           // the arrow's turn in degrees (0: pointing right, 90: up)
    engine::Vec2 arrowCentre;  // the arrow's centre
    engine::Rect ring;         // the ring, around the target
    engine::Vec2 boxCentre;    // the box's centre (its usual place when it does not show)
    BoxShape boxShape = BoxShape::Usual;
};

// The ring around the target: the target grown so that the ring's band lies outside it and leaves what is
// written on it readable, and, where it can, closer to it so that the band cuts none of `clear` (the
// target's own parts and the letters of the texts beside it).
engine::Rect RingAround(const engine::Rect& target, const std::vector<engine::Rect>& clear);
// The arrow's side: the one of the target's sides (above first, then below, left, right and the corners)
// where the arrow lies inside the view and covers least of the target's own parts, of the box and of
// what the screen shows.
Placement PlaceArrow(const Scene& scene, const std::optional<engine::Rect>& box);
// The whole placement: the arrow first, then the box where it covers least of the ring, the arrow, what
// the screen shows and the target's panel, nearest its usual place among equals.
Placement Place(const Scene& scene);

// Where a drawn arrow's tip and a drawn ring's centre lie on the screen (design pixels), read from the
// objects themselves: for tests, and for a player scripted to tap where the lesson points.
engine::Vec2 ArrowTip(const engine::UISystem& ui, const engine::Object& arrow);
engine::Vec2 RingCentre(const engine::UISystem& ui, const engine::Object& ring);

// On a lesson overlay's root: keeps the arrow and the ring on the target of the step shown, and finds the
// text box's resting place. Parts the overlay lacks are passed over.
class Pointer : public engine::Behaviour<Pointer> {
public:
    engine::Ref<engine::Object> arrow;
    engine::Ref<engine::Object> ring;
    engine::Ref<engine::Object> box;

    // Points at the named target (see FindTarget) from now on, placing the arrow and the ring on it at
    // once, and returns the local place where the box rests: clear of the target, the arrow and what the
    // screen shows; `home` (the box's usual place) when there is no target. While the target is not on
    // the screen the arrow and the ring are not drawn; they come when it does.
    engine::Vec3 Point(std::string_view target, engine::Vec3 home);
    // Points at nothing more: the arrow and the ring stay where they are.
    void Forget();
    const std::string& target() const { return target_; }

    void Update() override;

private:
    // Places the arrow and the ring on the target; false when the target is not on the screen. When the
    // box shows and was placed while the target was not on the screen, it is placed again.
    bool Follow();
    // Places the box clear of the target and the arrow, sets its shape, and returns its local place.
    engine::Vec3 PlaceBox(const engine::Object& target, const engine::Rect& rect);
    // The box's size in a shape, in its own units: taller by a line at its foot while it says "Tap to
    // continue", and by the lines its text takes more in a narrower shape.
    engine::Vec2 BoxSize(BoxShape shape) const;
    // Gives the box a shape and lays out its label and its "Tap to continue" line in it.
    void ShapeBox(BoxShape shape);
    bool HintShown() const;
    // The height the "Tap to continue" line takes at the box's foot while it shows.
    float HintRoom() const;
    void Draw(bool shown);
    engine::Vec2 ArrowSize() const;
    // The target's own small parts, the texts, controls and pictures the screen shows now (other than the
    // overlay's and the target's) and the panel the target lies on.
    void Gather(const engine::Object* target, const engine::Rect& rect, Scene& scene) const;

    std::string target_;
    std::optional<engine::Rect> followed_;  // where the target was when the arrow was last placed
    engine::Vec3 home_;
    bool boxPending_ = false;              // the box shows where it was before the target came
    std::optional<engine::Rect> boxRect_;  // where the box rests on the screen, while it shows
    // The box's size and its parts' places and sizes as built, known from the first step on.
    struct Part {
        engine::Ref<engine::Object> object;
        engine::Vec3 place;
        engine::Vec2 size;
    };
    std::optional<engine::Vec2> boxSize_;
    std::vector<Part> boxParts_;
    BoxShape shape_ = BoxShape::Usual;
    bool shapedWithHint_ = false;  // the box's shape holds the "Tap to continue" line
    // What the screen showed round the target when it was last gathered, in which the arrow is placed.
    Scene around_;
};

}  // namespace lesson

#pragma once
// The one place that says what each sprite resource path looks like. The game names its pictures by
// path ("Food Object Without Shadow/3"); the window draws an emoji glyph (alone, or on a plate, tray or
// panel) for the ones the table knows, a scatter of small glyphs for sparkles and confetti, a flat shape
// for kitchen furniture and HUD parts, and a plain panel for anything else. Unknown paths are remembered
// so tests can ask for them.
//
// The built-in table, by family:
//   "Food objects/", "Food Object Without Shadow/", "Food Object Without Shadow 1/" + food ID
//       ingredients as their glyph alone, intermediate products on a square tray of the colour of the
//       machine that makes them, dishes on a round plate; "Food objects/" + machine ID (and "ID(2)") is
//       the machine on a steel panel;
//   "UtensileUpgrade_1/", "_2/", "_3/" + machine ID (and "ID(2)"): the machine on a bronze, silver or
//       gold panel;
//   "BookImages/" + dish ID: the dish as a customer orders it; "Burn Items/110": the burnt item;
//   "Boosters/Boosters_" + booster ID; "Customers/Customer_" + 1 to 6; "Chef/" + pose name, "Chef/Hand";
//   "Cards/" + 1 to 4: the card bases that a card's ingredient or booster is drawn on;
//   "Backgrounds/" + level band; "Kitchen/..." furniture, marks and rings; "HUD/..." panels, bars and
//   icons; "Map/..." the level buttons and their stars; "Menu/..." the menu's backgrounds, bar, buttons,
//   toggles and prompts; "MachineBuy/" + machine ID the machine-buy prompt's machines; "Story/..." the
//   story's pictures.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Math.h"

namespace sdl {

struct Picture {
    // An emoji fitted to its rectangle; a panel; or a scatter of small copies of an emoji over the
    // rectangle, fading at random (the look of a burst of particles: sparkles, confetti).
    enum class Kind { Emoji, Panel, Scatter };
    // The outline of a panel (for a backed emoji, of the panel behind it).
    enum class Shape {
        Rounded,  // a rectangle with rounded corners and a soft rim
        Flat,     // a plain rectangle (a screen's dimming, a divider)
        Round,    // a capsule: a disc when square, a pill when long
        Ring,     // the capsule's outline only
        Needle,   // a thin bar from the centre up to the top edge (a dial's hand)
        Slats,    // rounded, with horizontal slats (a shutter)
        Tiles,    // rounded, with a checkered floor
        Floor,    // a checkered floor to the edges, no rim (a kitchen's background)
    };
    Kind kind = Kind::Panel;
    std::string glyph;                // UTF-8 text of the emoji
    engine::Color color{1, 1, 1, 1};  // the panel's own colour (multiplied by the renderer's colour)
    Shape shape = Shape::Rounded;
    bool backed = false;                // an emoji drawn over a panel of `color` and `shape`
    engine::Vec2 nativeSize{100, 100};  // canvas units, for Image::SetNativeSize

    static Picture Emoji(std::string glyph, engine::Vec2 nativeSize = {100, 100});
    // An emoji on a panel: a plate, a tray, a machine's housing.
    static Picture EmojiOn(std::string glyph, engine::Color panel, Shape shape = Shape::Rounded,
                           engine::Vec2 nativeSize = {100, 100});
    static Picture Scatter(std::string glyph, engine::Vec2 nativeSize = {100, 100});
    static Picture Panel(engine::Color color, engine::Vec2 nativeSize = {100, 100});
    static Picture Shaped(Shape shape, engine::Color color, engine::Vec2 nativeSize = {100, 100});

    // Two pictures look alike when they would be drawn the same.
    bool LooksLike(const Picture& other) const;
};

class SpriteCatalogue {
public:
    using Table = std::map<std::string, Picture, std::less<>>;

    // The built-in table.
    SpriteCatalogue();

    void Add(std::string path, Picture picture);
    // A family of emoji named "prefix/id": AddFamily("Food objects", {{"3", "🥚"}, {"2", "🍅"}}).
    void AddFamily(std::string_view prefix,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> glyphs);

    // The picture for a path. An unknown path gets the plain panel and is remembered (and logged once).
    const Picture& Resolve(std::string_view path);
    bool Knows(std::string_view path) const;
    // Every path the table knows.
    const Table& table() const { return table_; }
    // Every path asked for that the table does not know, each once.
    const std::set<std::string, std::less<>>& unknownPaths() const { return unknown_; }
    void ClearUnknown() { unknown_.clear(); }

    // The look of a path that the table does not know.
    static const Picture& UnknownPanel();

private:
    void AddBuiltIn();

    Table table_;
    std::set<std::string, std::less<>> unknown_;
};

}  // namespace sdl

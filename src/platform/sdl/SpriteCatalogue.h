#pragma once
// The one place that says what each sprite resource path looks like. The game names its pictures by
// path ("Food Object Without Shadow/3"); the window draws an emoji glyph for the ones the table knows and
// a flat rounded panel for anything else. Unknown paths are remembered so tests can ask for them.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Math.h"

namespace sdl {

struct Picture {
    enum class Kind { Emoji, Panel };
    Kind kind = Kind::Panel;
    std::string glyph;                  // UTF-8 text of the emoji
    engine::Color color{1, 1, 1, 1};    // the panel's own colour (multiplied by the renderer's colour)
    engine::Vec2 nativeSize{100, 100};  // canvas units, for Image::SetNativeSize

    static Picture Emoji(std::string glyph, engine::Vec2 nativeSize = {100, 100});
    static Picture Panel(engine::Color color, engine::Vec2 nativeSize = {100, 100});
};

class SpriteCatalogue {
public:
    // The built-in table.
    SpriteCatalogue();

    void Add(std::string path, Picture picture);
    // A family of emoji named "prefix/id": AddFamily("Food objects", {{"3", "🥚"}, {"2", "🍅"}}).
    void AddFamily(std::string_view prefix,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> glyphs);

    // The picture for a path. An unknown path gets the plain panel and is remembered (and logged once).
    const Picture& Resolve(std::string_view path);
    bool Knows(std::string_view path) const;
    // Every path asked for that the table does not know, each once.
    const std::set<std::string, std::less<>>& unknownPaths() const { return unknown_; }
    void ClearUnknown() { unknown_.clear(); }

    // The look of a path that the table does not know.
    static const Picture& UnknownPanel();

private:
    std::map<std::string, Picture, std::less<>> table_;
    std::set<std::string, std::less<>> unknown_;
};

}  // namespace sdl

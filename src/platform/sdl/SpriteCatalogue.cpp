#include "platform/sdl/SpriteCatalogue.h"

#include "platform/Log.h"

namespace sdl {

Picture Picture::Emoji(std::string glyph, engine::Vec2 nativeSize) {
    Picture p;
    p.kind = Kind::Emoji;
    p.glyph = std::move(glyph);
    p.nativeSize = nativeSize;
    return p;
}

Picture Picture::Panel(engine::Color color, engine::Vec2 nativeSize) {
    Picture p;
    p.kind = Kind::Panel;
    p.color = color;
    p.nativeSize = nativeSize;
    return p;
}

SpriteCatalogue::SpriteCatalogue() {
    // A few ingredients and products by their IDs, with and without shadow.
    for (std::string_view family : {"Food Object Without Shadow", "Food objects"})
        AddFamily(
            family,
            {{"2", "🍅"}, {"3", "🥚"}, {"10", "🍞"}, {"14", "🍎"}, {"16", "🍌"}, {"29", "🍩"}, {"404", "🍳"}});
}

void SpriteCatalogue::Add(std::string path, Picture picture) { table_[std::move(path)] = std::move(picture); }

void SpriteCatalogue::AddFamily(std::string_view prefix,
                                std::initializer_list<std::pair<std::string_view, std::string_view>> glyphs) {
    for (auto& [id, glyph] : glyphs)
        Add(std::string(prefix) + "/" + std::string(id), Picture::Emoji(std::string(glyph)));
}

const Picture& SpriteCatalogue::Resolve(std::string_view path) {
    auto it = table_.find(path);
    if (it != table_.end()) return it->second;
    if (unknown_.insert(std::string(path)).second)
        engine::Debug::LogWarning("no picture for the sprite \"" + std::string(path) +
                                  "\"; drawn as a panel");
    return UnknownPanel();
}

bool SpriteCatalogue::Knows(std::string_view path) const { return table_.find(path) != table_.end(); }

const Picture& SpriteCatalogue::UnknownPanel() {
    static const Picture panel = Picture::Panel({0.93f, 0.86f, 0.72f, 1});
    return panel;
}

}  // namespace sdl

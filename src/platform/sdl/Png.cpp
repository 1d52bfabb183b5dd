#include "platform/sdl/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "platform/PlainFile.h"

namespace sdl {
namespace {

// An SDL stream that writes into a byte buffer, growing it, so that the encoder's output can be handed
// whole to the file writer.
class BufferStream {
public:
    explicit BufferStream(std::vector<uint8_t>& bytes) : bytes_(bytes), rw_(SDL_AllocRW()) {
        if (!rw_) return;
        rw_->type = SDL_RWOPS_UNKNOWN;
        rw_->hidden.unknown.data1 = this;
        rw_->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(Of(rw).bytes_.size()); };
        rw_->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
            return Of(rw).Seek(offset, whence);
        };
        rw_->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t {
            SDL_SetError("a screenshot buffer is only written");
            return 0;
        };
        rw_->write = [](SDL_RWops* rw, const void* from, size_t size, size_t count) -> size_t {
            return Of(rw).Write(from, size, count);
        };
        rw_->close = [](SDL_RWops*) { return 0; };  // freed by its owner
    }
    ~BufferStream() {
        if (rw_) SDL_FreeRW(rw_);
    }
    BufferStream(const BufferStream&) = delete;
    BufferStream& operator=(const BufferStream&) = delete;

    SDL_RWops* rw() const { return rw_; }

private:
    static BufferStream& Of(SDL_RWops* rw) { return *static_cast<BufferStream*>(rw->hidden.unknown.data1); }

    Sint64 Seek(Sint64 offset, int whence) {
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(at_)
                            : whence == RW_SEEK_END ? static_cast<Sint64>(bytes_.size())
                                                    : -1;
        if (base < 0 || offset < -base) return SDL_SetError("bad seek in a screenshot buffer");
        at_ = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(at_);
    }
    size_t Write(const void* from, size_t size, size_t count) {
        if (size == 0 || count == 0) return 0;
        if (count > SIZE_MAX / size) {
            SDL_SetError("a screenshot buffer write too large");
            return 0;
        }
        const size_t n = size * count;
        if (bytes_.size() < at_ + n) bytes_.resize(at_ + n);
        std::memcpy(bytes_.data() + at_, from, n);
        at_ += n;
        return count;
    }

    std::vector<uint8_t>& bytes_;
    SDL_RWops* rw_;
    size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string* error) {
    std::vector<uint8_t> png;
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error) *error = "bad image size";
        return png;
    }
    // The surface only lends the pixels to the encoder, which reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    BufferStream stream(png);
    const bool encoded = surface && stream.rw() && IMG_SavePNG_RW(surface, stream.rw(), 0) == 0;
    if (!encoded) {
        if (error) *error = std::string("cannot encode the picture: ") + SDL_GetError();
        png.clear();
    }
    if (surface) SDL_FreeSurface(surface);
    return png;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    const std::vector<uint8_t> png = EncodePng(width, height, rgba, error);
    if (png.empty()) return false;
    // Written beside the picture under another name and renamed over it once complete, so that a full
    // disk or a killed run leaves the old picture or none, never a cut-off one; and never renamed over
    // anything but a picture file (a link, a device, a folder stays as it is).
    const std::string failure = engine::WriteFileAtomically(
        path, {reinterpret_cast<const char*>(png.data()), png.size()}, {.mode = 0666});
    if (!failure.empty()) {
        if (error) *error = path + ": " + failure;
        return false;
    }
    return true;
}

}  // namespace sdl

#pragma once
// The PNG files of screenshots: 8-bit RGBA, encoded by SDL_image.
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

// rgba holds width * height * 4 bytes, rows top to bottom. The bytes of the PNG file, or none (with the
// reason) when the size is wrong or the encoder fails.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               std::string* error = nullptr);
// Writes the file through a temporary file beside it, which replaces only a regular file; false (with
// the reason) when it cannot be written, and then the file is as it was.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

}  // namespace sdl

#pragma once
// A small PNG writer for screenshots: 8-bit RGBA, no filtering, the image data in stored (uncompressed)
// deflate blocks, so it needs no compression library.
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

// rgba holds width * height * 4 bytes, rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// Writes the file; false (with the reason) when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace sdl

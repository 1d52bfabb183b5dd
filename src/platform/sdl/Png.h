#pragma once
// A small PNG writer for screenshots: 8-bit RGBA, each row with the filter that suits it best, the image
// data compressed with deflate's fixed codes by a matcher of its own, so it needs no compression library.
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

// A zlib stream (one deflate block with the fixed codes) of the bytes.
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size);
// rgba holds width * height * 4 bytes, rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// Writes the file through a temporary file beside it, which replaces only a regular file; false (with
// the reason) when it cannot be written, and then the file is as it was.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace sdl

#pragma once
// Writes RGBA pixels to image files. Rows are given bottom row first (as
// OpenGL reads them back); the file gets them top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

/// An RGBA8 image, row 0 at the bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

/// Writes a PNG; false with error naming the file when it cannot be written in
/// full (every write and the close are checked: "/dev/full" fails).
bool WritePng(const std::string& path, const Image& image, std::string& error);
/// Writes size bytes to path, replacing it; false with error naming the file and
/// the system's reason when opening, any write or the close fails.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error);
/// Reads a PNG (or any format the loader knows) into an image, row 0 at the bottom.
bool ReadImage(const std::string& path, Image& out, std::string& error);

}  // namespace engine::render

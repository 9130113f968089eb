/*
 * Moves RGBA8 images between memory and disk through the stb libraries, flipping rows both ways so
 * that row 0 stays the bottom row in memory.
 */
#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine::render {

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  // The writer reads width * height * 4 bytes without knowing the buffer's size, so the two must
  // match exactly: a 2x2 image needs 16 bytes.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
    error = path + ": no image to write";
    return false;
  }
  // Our rows run bottom-up; the writer flips them so the file's top row is the image's top.
  stbi_flip_vertically_on_write(1);
  int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    error = path + ": cannot write the PNG file";
    return false;
  }
  return true;
}

bool ReadImage(const std::string& path, Image& out, std::string& error) {
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load_thread(1);
  // Asking for 4 channels expands grey or RGB files to RGBA; n receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  stbi_set_flip_vertically_on_load_thread(0);
  if (!data) {
    error = path + ": cannot read the image (" + std::string(stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace engine::render

#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine::render {

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
    error = path + ": no image to write";
    return false;
  }
  // Encoded in memory, then written here: the library's own file writer checks
  // neither its writes nor the close, so a full disk would pass for success.
  std::vector<unsigned char> png;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  // Our rows run bottom-up; the writer flips them so the file's top row is the image's top.
  stbi_flip_vertically_on_write(1);
  int ok = stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    error = path + ": cannot encode the PNG image";
    return false;
  }
  return WriteWholeFile(path, png.data(), png.size(), error);
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string& error) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = path + ": cannot open the file for writing (" + std::strerror(errno) + ")";
    return false;
  }
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = std::fflush(f) == 0 && ok;
  int err = errno;
  // The close is checked too: a network or full file system may report the failure only there.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    error = path + ": cannot write the file (" + std::strerror(err ? err : errno) + ")";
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

/*
 * Writes each picture once its game time has come, walking the sorted times with one index that
 * never goes back.
 */
#include "app/Screenshots.h"

#include <algorithm>
#include <cstdio>

#include "engine/gl/GlRenderBackend.h"
#include "engine/render/ImageFile.h"

namespace stackfall {

Screenshots::Screenshots(std::string file, std::vector<float> times)
    : file_(std::move(file)), times_(std::move(times)) {
  std::sort(times_.begin(), times_.end());
}

std::string Screenshots::FileFor(size_t i) const {
  if (times_.size() <= 1) return file_;
  char t[32];
  std::snprintf(t, sizeof t, "-%g", double(times_[i]));
  size_t slash = file_.find_last_of('/');
  size_t dot = file_.find_last_of('.');
  // A dot in a directory name is no extension: "out.d/shot" at 2.5 gives "out.d/shot-2.5".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file_ + t;
  return file_.substr(0, dot) + t + file_.substr(dot);
}

bool Screenshots::AfterFrame(double gameTime, engine::gl::GlRenderBackend& backend, std::string& error) {
  // Half a microsecond of slack: game time is a sum of float steps.
  while (next_ < times_.size() && gameTime + 5e-7 >= double(times_[next_])) {
    std::string f = FileFor(next_);
    // On failure next_ has not moved, so the picture is not listed as written and done() stays
    // false.
    if (!engine::render::WritePng(f, backend.ReadCentreEye(), error)) return false;
    written_.push_back(f);
    ++next_;
  }
  return true;
}

}  // namespace stackfall

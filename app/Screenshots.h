#pragma once
// Pictures of the centre eye at given game times: one file for one time,
// else the file name with the time before its extension ("shot-2.5.png").
// A frame is taken at the end of the first frame whose game time reaches the
// requested time, so with a fixed frame time and seed the pictures repeat.
#include <string>
#include <vector>

namespace engine::gl {
class GlRenderBackend;
}

namespace stackfall {

class Screenshots {
 public:
  Screenshots(std::string file, std::vector<float> times);

  /// The file the i-th time is written to.
  std::string FileFor(size_t i) const;
  /// After a frame: writes the pictures now due. False with error when a file cannot be written.
  bool AfterFrame(double gameTime, engine::gl::GlRenderBackend& backend, std::string& error);
  /// Every picture has been taken.
  bool done() const { return next_ >= times_.size(); }
  /// The last requested time (0 when none).
  float lastTime() const { return times_.empty() ? 0.0f : times_.back(); }
  /// The files written so far, in order.
  const std::vector<std::string>& written() const { return written_; }

 private:
  std::string file_;
  std::vector<float> times_;  // sorted
  size_t next_ = 0;
  std::vector<std::string> written_;
};

}  // namespace stackfall

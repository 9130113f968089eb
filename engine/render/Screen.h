#pragma once
// The size of the output in pixels: what cameras without a target texture
// draw into. Headless runs and tests get 1280 x 720 unless they set another;
// every new world starts from that again.
namespace engine::render {

class Screen {
 public:
  static int width();
  static int height();
  /// Safe at any time; cameras read it when they convert points.
  static void SetResolution(int width, int height);
};

}  // namespace engine::render

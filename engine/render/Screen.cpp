/*
 * Keeps the output size in two statics and raises a width or height below 1 to 1.
 */
#include "engine/render/Screen.h"

#include "engine/core/Static.h"

namespace engine::render {
namespace {
Static<int> gWidth{1280};
Static<int> gHeight{720};
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetResolution(int w, int h) {
  gWidth = w > 0 ? w : 1;
  gHeight = h > 0 ? h : 1;
}

}  // namespace engine::render

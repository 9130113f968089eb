#pragma once
// One mesh triangle's corner texture coordinates, in the order of its
// indices: the element of the follower kernel's triangle buffer (24 bytes).
#include "engine/math/Vector2.h"

namespace game {

struct TriangleUVs {
  engine::Vector2 vertex1UV;
  engine::Vector2 vertex2UV;
  engine::Vector2 vertex3UV;
};
static_assert(sizeof(TriangleUVs) == 24, "the kernel reads 24-byte triangles");
static_assert(sizeof(engine::Vector2) == 8, "the kernel reads 8-byte coordinates");

}  // namespace game

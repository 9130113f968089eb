#pragma once
// The render module names the shared ray type in its own namespace too.
#include "engine/math/Ray.h"

namespace engine::render {
using Ray = engine::Ray;
}  // namespace engine::render

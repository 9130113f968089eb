#pragma once
// The "Standard" lit shader's blend modes. Switching a material to Fade or
// Transparent is how the game makes a lit object see-through by its colour's
// alpha: the helper sets the properties, keywords and queue that the drawing
// back end reads, all in one place so that no caller forgets one of them.
#include <optional>
#include <string>

namespace engine::render {

class Material;

enum class StandardBlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

/// Sets "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite", the keywords _ALPHATEST_ON,
/// _ALPHABLEND_ON and _ALPHAPREMULTIPLY_ON, and the render queue (shader's,
/// 2450, 3000, 3000). A material of another shader gets a warning and no change;
/// returns whether it changed.
bool SetStandardBlendMode(Material& m, StandardBlendMode mode);
/// The mode recorded in "_Mode" (Opaque when missing or out of range).
StandardBlendMode GetStandardBlendMode(const Material& m);
/// "Opaque", "Cutout", "Fade", "Transparent".
std::optional<StandardBlendMode> StandardBlendModeFromName(const std::string& name);

}  // namespace engine::render

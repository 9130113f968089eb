#pragma once
// Shaders by name. A shader here is what materials need before drawing
// exists: its name, its default render queue and the properties (with
// defaults) that a new material of it starts with. The back end that draws
// (a later module) maps these names onto its own programs.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine::render {

/// The usual render queues; lower draws first.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// Properties a new material of a shader starts with.
struct ShaderProperties {
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;
  std::map<std::string, int> ints;
  std::vector<std::string> textures;
};

class Shader {
 public:
  Shader(std::string name, int renderQueue, ShaderProperties defaults)
      : name_(std::move(name)), renderQueue_(renderQueue), defaults_(std::move(defaults)) {}

  const std::string& name() const { return name_; }
  /// The queue a material of this shader draws in unless it sets its own.
  int renderQueue() const { return renderQueue_; }
  const ShaderProperties& defaults() const { return defaults_; }

  /// The shader registered under name, or null with a warning naming it.
  /// Built-ins: "Standard", "Unlit/Color", "Unlit/Texture", "UI/Default",
  /// "Sprites/Default", "Particles/Standard Unlit", "GUI/Text Shader".
  /// Safe at any time; the pointer stays valid for the whole run.
  static const Shader* Find(const std::string& name);
  /// Find without the warning (for loaders that report their own error).
  static const Shader* FindQuiet(const std::string& name);
  /// Adds a shader, or replaces the one of that name in place (pointers held
  /// by materials stay valid). Returns the registered shader.
  static const Shader* Register(const Shader& shader);

 private:
  std::string name_;
  int renderQueue_;
  ShaderProperties defaults_;
};

}  // namespace engine::render

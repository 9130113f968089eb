#pragma once
// Text drawn as a mesh in the world (with the MeshRenderer on the same
// object). With the null back end it is its state; the text is what tests read.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"

namespace engine::render {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class TextAlignment { Left, Center, Right };

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class TextMesh : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<TextMesh>& t);

  std::string text;
  /// Font family name (the drawing back end maps it onto a font file).
  std::string font = "DejaVuSans";
  /// 0 means the font's default size.
  int fontSize = 0;
  FontStyle fontStyle = FontStyle::Normal;
  /// World size of one character unit.
  float characterSize = 1.0f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color = Color::white();
  bool richText = true;
};

}  // namespace engine::render

namespace engine {
template <>
struct EnumNames<render::TextAnchor> {
  static constexpr std::pair<const char*, render::TextAnchor> kNames[] = {
      {"UpperLeft", render::TextAnchor::UpperLeft},       {"UpperCenter", render::TextAnchor::UpperCenter},
      {"UpperRight", render::TextAnchor::UpperRight},     {"MiddleLeft", render::TextAnchor::MiddleLeft},
      {"MiddleCenter", render::TextAnchor::MiddleCenter}, {"MiddleRight", render::TextAnchor::MiddleRight},
      {"LowerLeft", render::TextAnchor::LowerLeft},       {"LowerCenter", render::TextAnchor::LowerCenter},
      {"LowerRight", render::TextAnchor::LowerRight}};
};
template <>
struct EnumNames<render::TextAlignment> {
  static constexpr std::pair<const char*, render::TextAlignment> kNames[] = {{"Left", render::TextAlignment::Left},
                                                                             {"Center", render::TextAlignment::Center},
                                                                             {"Right", render::TextAlignment::Right}};
};
template <>
struct EnumNames<render::FontStyle> {
  static constexpr std::pair<const char*, render::FontStyle> kNames[] = {
      {"Normal", render::FontStyle::Normal},
      {"Bold", render::FontStyle::Bold},
      {"Italic", render::FontStyle::Italic},
      {"BoldAndItalic", render::FontStyle::BoldAndItalic}};
};
}  // namespace engine

#pragma once
// Text drawn as a mesh in the world (with the MeshRenderer on the same
// object). With the null back end it is its state; the text is what tests read.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/EnumCodec.h"

namespace engine::render {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
template <>
struct EnumNames<TextAnchor> {
  static constexpr std::pair<const char*, TextAnchor> kNames[] = {
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
};

enum class TextAlignment { Left, Center, Right };
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::pair<const char*, TextAlignment> kNames[] = {
      {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
template <>
struct EnumNames<FontStyle> {
  static constexpr std::pair<const char*, FontStyle> kNames[] = {{"Normal", FontStyle::Normal},
                                                                 {"Bold", FontStyle::Bold},
                                                                 {"Italic", FontStyle::Italic},
                                                                 {"BoldAndItalic", FontStyle::BoldAndItalic}};
};

class TextMesh : public Component {
 public:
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
struct FieldCodec<render::TextAnchor> : render::NamedEnumCodec<render::TextAnchor> {};
template <>
struct FieldCodec<render::TextAlignment> : render::NamedEnumCodec<render::TextAlignment> {};
template <>
struct FieldCodec<render::FontStyle> : render::NamedEnumCodec<render::FontStyle> {};
}  // namespace engine

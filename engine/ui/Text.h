#pragma once
// An interface text. With the null back end it is its state; the text is what tests read.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Text>& t);

  std::string text;
  /// Font family name (the drawing back end maps it onto a font file).
  std::string font = "DejaVuSans";
  int fontSize = 14;
  render::FontStyle fontStyle = render::FontStyle::Normal;
  render::TextAnchor alignment = render::TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::HorizontalWrapMode> {
  static constexpr std::pair<const char*, ui::HorizontalWrapMode> kNames[] = {
      {"Wrap", ui::HorizontalWrapMode::Wrap}, {"Overflow", ui::HorizontalWrapMode::Overflow}};
};
template <>
struct EnumNames<ui::VerticalWrapMode> {
  static constexpr std::pair<const char*, ui::VerticalWrapMode> kNames[] = {
      {"Truncate", ui::VerticalWrapMode::Truncate}, {"Overflow", ui::VerticalWrapMode::Overflow}};
};
}  // namespace engine

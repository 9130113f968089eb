#pragma once
// Fills an interface text from the text table once, when created: every
// "STR_" token (up to the next space) is replaced by its string. Later
// changes of the text are not substituted again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class ExternalText : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ExternalText>& t);

  /// The text rewritten; when unset at creation, the Text on this object.
  engine::Handle<engine::ui::Text> textObject;

  /// When created: takes the Text on this object if none is set, then runs
  /// ReplaceExternalText. The table must already exist (it is created first
  /// in the boot scene).
  void OnCreate() override;

  /// Substitutes every token of textObject's current text. Without a text
  /// it does nothing; without a table it logs an error naming the object and
  /// leaves the text as it is.
  void ReplaceExternalText();

  /// The tokens of text in order of appearance, duplicates included: from each
  /// "STR_" to the next space or the end. Safe anywhere.
  static std::vector<std::string> CollectTokens(const std::string& text);
  /// text with every occurrence of token replaced by value, matched exactly,
  /// left to right; a replacement is not searched again.
  static std::string ReplaceAll(const std::string& text, const std::string& token, const std::string& value);
};

}  // namespace game

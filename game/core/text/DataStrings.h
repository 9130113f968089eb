#pragma once
// The text table: every token's string in every language of the resource
// "StringValues". One per run: the first table created registers itself,
// survives scene loads and loads the resource; a later one stays inert.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "game/core/text/StringTableParser.h"

namespace game {

class DataStrings : public engine::Component {
 public:
  /// The name of the text resource (assets/resources/StringValues.txt).
  static constexpr const char* kResourceName = "StringValues";
  /// The live table; none until the first table is created, and again once it is destroyed.
  static engine::Static<engine::Handle<DataStrings>> instance;

  /// When created: the first table registers, keeps its object across scene
  /// loads and runs Init; a second one does nothing.
  void OnCreate() override;
  /// Unregisters the live table.
  void OnDestroy() override;

  /// Fills the table from the resource; a missing resource leaves it empty.
  /// Either way the language becomes US English. Called from OnCreate.
  void Init();
  /// The string for (nameID, current language). A key the table lacks is an
  /// error naming it, and the answer is nameID itself, so the text keeps the
  /// token rather than losing it. Safe any time after Init.
  std::string GetStringValue(const std::string& nameID) const;
  /// Sets the column lookups use. Nothing in the game calls it.
  void SetCurrentLanguage(int languageID) { currentLanguage = languageID; }
  /// The column lookups use (1 after Init).
  int CurrentLanguage() const { return currentLanguage; }
  /// Number of (key, language) entries loaded.
  std::size_t Count() const { return stringValues.size(); }

 private:
  StringTable stringValues;
  int currentLanguage = 0;
};

}  // namespace game

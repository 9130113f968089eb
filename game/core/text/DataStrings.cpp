/*
 * Holds the loaded strings behind one shared handle. Creation claims the handle, keeps the object
 * across scene loads and then fills the table; lookups combine the token with the current language
 * column.
 */
#include "game/core/text/DataStrings.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/text/Languages.h"

namespace game {

engine::Static<engine::Handle<DataStrings>> DataStrings::instance;

void DataStrings::OnCreate() {
  // A second table is left in place but never loads, so the live table's
  // strings are the ones every text sees.
  if (instance.get()) return;
  instance = engine::Handle<DataStrings>(this);
  engine::DontDestroyOnLoad(gameObject());
  Init();
}

void DataStrings::OnDestroy() {
  // The check keeps a later, inert table from unregistering the live one when it is destroyed.
  if (instance.get().get() == this) instance = engine::Handle<DataStrings>();
}

void DataStrings::Init() {
  // Cleared first because the parser keeps the first entry of a duplicate key, so on a second Init
  // the old strings would win.
  stringValues.clear();
  if (auto res = engine::Resources::LoadText(kResourceName)) ParseStringTable(kResourceName, res->text, stringValues);
  currentLanguage = static_cast<int>(Languages::ENGLISH_US);
}

std::string DataStrings::GetStringValue(const std::string& nameID) const {
  auto it = stringValues.find(KeyPair(nameID, currentLanguage));
  if (it != stringValues.end()) return it->second;
  engine::Log::Error("DataStrings: no text for \"" + nameID + "\" in language " + std::to_string(currentLanguage) +
                     " of resource \"" + kResourceName + "\"");
  return nameID;
}

}  // namespace game

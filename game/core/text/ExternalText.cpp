/*
 * Swaps the tokens in a text component for strings from the live text table, once at creation. The
 * text is scanned for tokens first, then each token is looked up and replaced in a working copy,
 * which is written back at the end. A missing table ends the run before the text is touched.
 */
#include "game/core/text/ExternalText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/text/DataStrings.h"
#include "game/core/text/ExternalTextHelpers.h"

namespace game {

namespace {
constexpr const char* kTokenStart = "STR_";
}

void ExternalText::OnCreate() {
  if (!textObject) textObject = engine::Handle<engine::ui::Text>(GetComponent<engine::ui::Text>());
  ReplaceExternalText();
}

void ExternalText::ReplaceExternalText() {
  engine::ui::Text* text = textObject.get();
  if (!text) return;
  std::vector<std::string> tokens = CollectTokens(text->text);
  // Leaving here before the table is fetched keeps a text without tokens from logging an error
  // when no table exists.
  if (tokens.empty()) return;
  DataStrings* table = DataStrings::instance.get().get();
  if (!table) {
    engine::Log::Error("ExternalText on \"" + gameObject()->name() +
                       "\": no DataStrings table yet, the text keeps its tokens");
    return;
  }
  // Tokens are collected before any replacement, so a string that itself holds
  // "STR_" is never expanded as a token of its own; a later token may still
  // match inside it.
  std::string content = text->text;
  // A key the table lacks comes back as the token itself, so that pass leaves content unchanged.
  for (const std::string& token : tokens) content = ReplaceAll(content, token, table->GetStringValue(token));
  text->text = content;
}

std::vector<std::string> ExternalText::CollectTokens(const std::string& text) {
  std::vector<std::string> tokens;
  for (int p : ExternalTextHelpers::AllIndexesOf(text, kTokenStart)) {
    // In "Go STR_A now" p is 3 and end is 8, giving the five characters "STR_A"; only a space ends
    // a token, so punctuation stays part of it.
    std::size_t end = text.find(' ', static_cast<std::size_t>(p));
    tokens.push_back(text.substr(static_cast<std::size_t>(p), end == std::string::npos ? std::string::npos : end - p));
  }
  return tokens;
}

std::string ExternalText::ReplaceAll(const std::string& text, const std::string& token, const std::string& value) {
  // AllIndexesOf throws on an empty search string, so that case must return first.
  if (token.empty()) return text;
  std::string out;
  std::size_t from = 0;
  for (int p : ExternalTextHelpers::AllIndexesOf(text, token)) {
    // from is the end of the previous match, so this copies only the untouched stretch between two
    // matches.
    out.append(text, from, static_cast<std::size_t>(p) - from);
    out += value;
    from = static_cast<std::size_t>(p) + token.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

void ExternalText::Reflect(engine::TypeBuilder<ExternalText>& t) { t.Field("textObject", &ExternalText::textObject); }

}  // namespace game

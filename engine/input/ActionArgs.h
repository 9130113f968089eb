#pragma once
// Reading the fields of one timeline event, with messages that name the field
// and say what was expected. Shared by the keyboard, mouse and headset actions.
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::action_args {

/// The event's "do" name, for messages.
std::string ActionName(const Json& event);
/// Required string field; false with error when missing or not a string.
bool String(const Json& event, const char* field, std::string& out, std::string& error);
/// Optional string field: fallback when missing; false with error when not a string.
bool StringOr(const Json& event, const char* field, const std::string& fallback, std::string& out, std::string& error);
/// Required number field.
bool Number(const Json& event, const char* field, float& out, std::string& error);
/// Optional number field.
bool NumberOr(const Json& event, const char* field, float fallback, float& out, std::string& error);
/// [x, y] field; present tells whether it was there at all (required when present is null).
bool Vec2(const Json& event, const char* field, Vector2& out, std::string& error, bool* present = nullptr);
/// [x, y, z] field, same rules.
bool Vec3(const Json& event, const char* field, Vector3& out, std::string& error, bool* present = nullptr);

}  // namespace engine::action_args

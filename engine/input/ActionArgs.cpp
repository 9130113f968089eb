/*
 * Checks one field of a JSON event for presence and type, then copies it out; a failed check fills
 * error through Fail and leaves the caller's value as it was. The optional readers settle the
 * missing case themselves and hand the rest to the required ones, so both kinds give the same
 * messages. The vector readers share Floats, which works on a local array.
 */
#include "engine/input/ActionArgs.h"

#include <nlohmann/json.hpp>

namespace engine::action_args {
namespace {
// Returns false in every case, so a caller can report and leave in one return statement. A scroll
// event without its amount gives: "mouse_scroll": field "dy" is missing.
bool Fail(std::string& error, const Json& event, const char* field, const std::string& what) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
  error = '"';
  error += ActionName(event);
  error += std::string("\": field \"") + field + "\" " + what;
  return false;
}

// A non-null present makes the field optional: when it is missing, the result is true and out is
// not written. On a bad element, out may already hold the earlier ones, so callers pass a scratch
// array.
bool Floats(const Json& event, const char* field, float* out, size_t n, std::string& error, bool* present) {
  if (present) *present = event.contains(field);
  if (!event.contains(field)) {
    if (present) return true;
    return Fail(error, event, field, "is missing");
  }
  const Json& v = event[field];
  if (!v.is_array() || v.size() != n)
    return Fail(error, event, field, "must be a list of " + std::to_string(n) + " numbers");
  for (size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) return Fail(error, event, field, "must be a list of " + std::to_string(n) + " numbers");
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

std::string ActionName(const Json& event) {
  if (event.is_object() && event.contains("do") && event["do"].is_string()) return event["do"].get<std::string>();
  return "?";
}

bool String(const Json& event, const char* field, std::string& out, std::string& error) {
  if (!event.contains(field)) return Fail(error, event, field, "is missing");
  if (!event[field].is_string()) return Fail(error, event, field, "must be a string");
  out = event[field].get<std::string>();
  return true;
}

bool StringOr(const Json& event, const char* field, const std::string& fallback, std::string& out, std::string& error) {
  // Only an absent key takes the fallback; a key holding JSON null counts as there and fails the
  // type check.
  if (!event.contains(field)) {
    out = fallback;
    return true;
  }
  return String(event, field, out, error);
}

bool Number(const Json& event, const char* field, float& out, std::string& error) {
  if (!event.contains(field)) return Fail(error, event, field, "is missing");
  if (!event[field].is_number()) return Fail(error, event, field, "must be a number");
  out = event[field].get<float>();
  return true;
}

bool NumberOr(const Json& event, const char* field, float fallback, float& out, std::string& error) {
  if (!event.contains(field)) {
    out = fallback;
    return true;
  }
  return Number(event, field, out, error);
}

bool Vec2(const Json& event, const char* field, Vector2& out, std::string& error, bool* present) {
  // Starts from the caller's values so that an optional field that is missing writes the same
  // numbers back.
  float f[2] = {out.x, out.y};
  if (!Floats(event, field, f, 2, error, present)) return false;
  out = {f[0], f[1]};
  return true;
}

bool Vec3(const Json& event, const char* field, Vector3& out, std::string& error, bool* present) {
  float f[3] = {out.x, out.y, out.z};
  if (!Floats(event, field, f, 3, error, present)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

}  // namespace engine::action_args

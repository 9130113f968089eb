/*
 * Reads kit enums from scene JSON, given either as a spelling or as an integer. Each codec's Load
 * hands its name list and first value through LoadEnum to LoadNamedEnum, which does the matching
 * and words the failure. A name's position in its list decides its value, so the lists must stay
 * in enum order.
 */
#include "engine/xr/XrFields.h"

#include <string>

namespace engine {

bool detail::LoadNamedEnum(const Json& j, int& v, const char* const* names, int count, int firstValue,
                           LoadContext& c) {
  std::string list;
  for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
  if (j.is_number_integer()) {
    int n = j.get<int>();
    // The upper bound is exclusive: FocusRole, with first value 1 and three names, takes 1 to 3
    // and refuses 0 and 4.
    if (n < firstValue || n >= firstValue + count)
      return c.Fail("expected " + list + " or a number from " + std::to_string(firstValue) + " to " +
                    std::to_string(firstValue + count - 1));
    v = n;
    return true;
  }
  if (j.is_string())
    for (int i = 0; i < count; ++i)
      if (j.get<std::string>() == names[i]) {
        v = firstValue + i;
        return true;
      }
  return c.Fail("expected one of " + list);
}

namespace {
template <class E>
bool LoadEnum(const Json& j, E& v, std::initializer_list<const char*> names, int first, LoadContext& c) {
  int n = 0;
  if (!detail::LoadNamedEnum(j, n, names.begin(), static_cast<int>(names.size()), first, c)) return false;
  // Reached only on success, so a refused value leaves v as it was.
  v = static_cast<E>(n);
  return true;
}
}  // namespace

bool FieldCodec<xr::Hand>::Load(const Json& j, xr::Hand& v, LoadContext& c) {
  return LoadEnum(j, v, {"right", "left"}, 0, c);
}
bool FieldCodec<xr::ViveInputSource>::Load(const Json& j, xr::ViveInputSource& v, LoadContext& c) {
  return LoadEnum(j, v, {"any", "left", "right"}, 0, c);
}
bool FieldCodec<xr::DaydreamHand>::Load(const Json& j, xr::DaydreamHand& v, LoadContext& c) {
  return LoadEnum(j, v, {"dominant", "nondominant", "right", "left"}, 0, c);
}
bool FieldCodec<xr::FocusRole>::Load(const Json& j, xr::FocusRole& v, LoadContext& c) {
  return LoadEnum(j, v, {"head", "right", "left"}, 1, c);
}

}  // namespace engine

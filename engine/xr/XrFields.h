#pragma once
// Scene-file spellings of the kit components' enum fields: names or numbers.
//   "hand": "left"            (Hand: "right" 0, "left" 1)
//   "inputSource": "right"    (ViveInputSource: "any" 0, "left" 1, "right" 2)
//   "hand": "dominant"        (DaydreamHand: "dominant", "nondominant", "right", "left")
//   "role": 2                 (FocusRole: "head" 1, "right" 2, "left" 3)
#include "engine/core/Fields.h"
#include "engine/xr/DaydreamKit.h"
#include "engine/xr/DeviceTypes.h"
#include "engine/xr/FocusKit.h"
#include "engine/xr/ViveKit.h"

namespace engine {

namespace detail {
/// Loads an enum from one of names (index = value + offset) or from its number.
bool LoadNamedEnum(const Json& j, int& v, const char* const* names, int count, int firstValue, LoadContext& c);
}

template <>
struct FieldCodec<xr::Hand> : PlainCopy<xr::Hand> {
  static bool Load(const Json& j, xr::Hand& v, LoadContext& c);
  static Json Save(const xr::Hand& v) { return xr::HandName(v); }
};
template <>
struct FieldCodec<xr::ViveInputSource> : PlainCopy<xr::ViveInputSource> {
  static bool Load(const Json& j, xr::ViveInputSource& v, LoadContext& c);
  static Json Save(const xr::ViveInputSource& v) { return static_cast<int>(v); }
};
template <>
struct FieldCodec<xr::DaydreamHand> : PlainCopy<xr::DaydreamHand> {
  static bool Load(const Json& j, xr::DaydreamHand& v, LoadContext& c);
  static Json Save(const xr::DaydreamHand& v) { return static_cast<int>(v); }
};
template <>
struct FieldCodec<xr::FocusRole> : PlainCopy<xr::FocusRole> {
  static bool Load(const Json& j, xr::FocusRole& v, LoadContext& c);
  static Json Save(const xr::FocusRole& v) { return static_cast<int>(v); }
};

}  // namespace engine

/*
 * Gives the editable quantities one numbering, so that a menu can step through them by index and a
 * button can be authored to edit one of them. The enumerators, their count and the table of names
 * are kept in step by hand.
 */
#pragma once
// The quantities the physics tuning menu edits, shared by its D-pad form and
// its pointer panel.
#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

// The values must stay contiguous from 0: DebugMenu casts its index straight to this type and
// wraps at kEditingTypeCount. With 11 quantities the valid indices are 0 to 10, so a new one takes
// 11 and the count becomes 12.
enum class CurrentlyEditingDebugType : int {
  Ball_Friction = 0,
  Ball_Bounciness = 1,
  Ball_Velocity = 2,
  PreHit_Friction = 3,
  PreHit_Bounciness = 4,
  PostHit_Friction = 5,
  PostHit_Bounciness = 6,
  Ground_Friction = 7,
  Ground_Bounciness = 8,
  Block_Mass = 9,
  Ball_Mass = 10,
};

/// The number of quantities.
inline constexpr int kEditingTypeCount = 11;

/// The quantity's name as the menu shows it ("Ball_Mass").
const char* ToString(CurrentlyEditingDebugType t);

}  // namespace game

template <>
struct engine::EnumNames<game::CurrentlyEditingDebugType> {
  using T = game::CurrentlyEditingDebugType;
  // Nothing derives these rows from the enumerators, so a new or renamed quantity has to be
  // entered here as well.
  static constexpr std::pair<const char*, T> kNames[] = {{"Ball_Friction", T::Ball_Friction},
                                                         {"Ball_Bounciness", T::Ball_Bounciness},
                                                         {"Ball_Velocity", T::Ball_Velocity},
                                                         {"PreHit_Friction", T::PreHit_Friction},
                                                         {"PreHit_Bounciness", T::PreHit_Bounciness},
                                                         {"PostHit_Friction", T::PostHit_Friction},
                                                         {"PostHit_Bounciness", T::PostHit_Bounciness},
                                                         {"Ground_Friction", T::Ground_Friction},
                                                         {"Ground_Bounciness", T::Ground_Bounciness},
                                                         {"Block_Mass", T::Block_Mass},
                                                         {"Ball_Mass", T::Ball_Mass}};
};

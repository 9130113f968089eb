#pragma once
// What a task answers each tick. The numbers are part of the contract: the
// game's trees and reports use them (Inactive 0, Failure 1, Success 2, Running 3).
#include "engine/core/EnumNames.h"

namespace engine::bt {

enum class TaskStatus { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

}  // namespace engine::bt

template <>
struct engine::EnumNames<engine::bt::TaskStatus> {
  static constexpr std::pair<const char*, engine::bt::TaskStatus> kNames[] = {
      {"Inactive", engine::bt::TaskStatus::Inactive},
      {"Failure", engine::bt::TaskStatus::Failure},
      {"Success", engine::bt::TaskStatus::Success},
      {"Running", engine::bt::TaskStatus::Running}};
};

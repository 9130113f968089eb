#pragma once
// Puts the particle system of its object into a sorting layer and order once,
// when it is created, so that effects draw in front of what they overlap.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ParticleSortingLayer : public engine::Component {
 public:
  std::string pLayer = "FrontForeground";
  int pOrder = 1;

  /// When created: the particle renderer takes pLayer and pOrder; without a particle
  /// system on the object, the warning "No particle system found".
  void OnCreate() override;

  static void Reflect(engine::TypeBuilder<ParticleSortingLayer>& t);
};

}  // namespace game

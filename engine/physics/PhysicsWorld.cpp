/*
 * Wraps the physics scene as a world subsystem: the constructor creates the scene, and steps,
 * settings and statistics pass straight through to it.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<detail::PhysicsScene>()) {}
// Defined here because unique_ptr needs the complete PhysicsScene type to delete it, and the
// header only forward-declares it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() { return World::Current().GetSubsystem<PhysicsWorld>(); }

void PhysicsWorld::FixedStep(float dt) { scene_->Step(dt); }

const PhysicsSettings& PhysicsWorld::settings() const { return scene_->settings(); }
void PhysicsWorld::SetSettings(const PhysicsSettings& s) { scene_->SetSettings(s); }
const PhysicsWorld::Stats& PhysicsWorld::stats() const { return scene_->stats; }

}  // namespace engine

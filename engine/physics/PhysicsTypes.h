#pragma once
// Registers the physics component types and their scene-file fields
// (Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider).
// Idempotent; tests and the app call it before loading scenes.
namespace engine {
void RegisterPhysicsTypes();
}  // namespace engine

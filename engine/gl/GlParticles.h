#pragma once
// Implemented: a small particle simulation for each playing particle system
// (the engine keeps only whether it plays): particles are born at the
// emission rate while it emits, leave the object in a 25° cone round its
// forward axis at the start speed, fall by the gravity modifier, live their
// start lifetime and fade out in the last third of it, up to maxParticles;
// drawn as camera-facing squares of the start size in the start colour
// times the renderer's material colour. A system that is stopped (or
// cleared) has none. Its random source is its own, seeded by the order the
// systems first played, so runs repeat.
// Missing: shape, colour/size over lifetime, collision, sub-emitters,
// stretched and mesh render modes (drawn as billboards).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlFrameStats.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine::render {
class ParticleSystem;
}

namespace engine::gl {

class GlQuadBatch;
class GlTextureCache;

class GlParticles {
 public:
  /// Advances every system in the list by dt seconds of game time; forgets systems not listed.
  void Simulate(const std::vector<render::ParticleSystem*>& systems, float dt);
  /// Draws the particles of the systems on layers in cullingMask, facing the camera.
  void Draw(const std::vector<render::ParticleSystem*>& systems, int cullingMask, Vector3 cameraRight, Vector3 cameraUp,
            GlQuadBatch& batch, GlTextureCache& textures, unsigned dotTexture);
  /// Particles alive in a system (0 when unknown).
  int Count(const render::ParticleSystem* ps) const;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, life, size;
    Color color;
  };
  struct Sim {
    std::vector<Particle> particles;
    double owed = 0;  // particles due but not yet born
    uint32_t random = 1;
    uint64_t key = 0;
  };
  static float Next(Sim& s);
  std::unordered_map<const render::ParticleSystem*, Sim> sims_;
  uint32_t nextSeed_ = 1;
};

}  // namespace engine::gl

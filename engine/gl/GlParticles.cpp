/*
 * Keeps one simulation per particle system in sims_ and turns it into camera-facing quads.
 * Simulate must run before Draw in a frame: it creates, ages and discards entries, while Draw and
 * Count only look them up and treat an absent one as having no particles. Within a step, living
 * particles move and expire before new ones are born, so expiry frees room under the maxParticles
 * cap.
 */
#include "engine/gl/GlParticles.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlQuadBatch.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/ParticleSystem.h"

namespace engine::gl {

namespace {
constexpr float kConeDegrees = 25.0f;
// sims_ is keyed by address, which can be reused after a system dies; slot and generation together
// tell the new owner from the old.
uint64_t KeyOf(const render::ParticleSystem* ps) { return (uint64_t(ps->handleSlot()) << 32) | ps->handleGeneration(); }
}  // namespace

// Gives a float in [0, 1): the low 24 bits fit a float exactly, so the largest result stays below
// 1. The state must not be zero, because xorshift would then stay at zero.
float GlParticles::Next(Sim& s) {
  // xorshift32: small, and the same sequence on every machine.
  s.random ^= s.random << 13;
  s.random ^= s.random >> 17;
  s.random ^= s.random << 5;
  return float(s.random & 0xFFFFFF) / float(0x1000000);
}

void GlParticles::Simulate(const std::vector<render::ParticleSystem*>& systems, float dt) {
  std::unordered_set<const render::ParticleSystem*> seen;
  for (render::ParticleSystem* ps : systems) {
    seen.insert(ps);
    auto it = sims_.find(ps);
    if (it != sims_.end() && it->second.key != KeyOf(ps)) {
      sims_.erase(it);  // the address now holds another system
      it = sims_.end();
    }
    if (it == sims_.end()) {
      if (!ps->isPlaying()) continue;
      Sim s;
      // Multiplication binds first, then | 1 makes the seed odd and so never zero, as Next
      // requires.
      s.random = 0x9E3779B9u * nextSeed_++ | 1u;
      s.key = KeyOf(ps);
      it = sims_.emplace(ps, std::move(s)).first;
    }
    Sim& s = it->second;
    if (ps->isStopped()) {
      s.particles.clear();
      s.owed = 0;
      continue;
    }
    if (ps->isPaused()) continue;
    const render::ParticleMainModule& m = ps->main;
    // A negative speed counts as zero, so ages never run backwards.
    float step = dt * std::max(0.0f, m.simulationSpeed);
    Vector3 gravity{0, -9.81f * m.gravityModifier, 0};
    for (Particle& p : s.particles) {
      p.velocity = p.velocity + gravity * step;
      p.position = p.position + p.velocity * step;
      p.age += step;
    }
    s.particles.erase(
        std::remove_if(s.particles.begin(), s.particles.end(), [](const Particle& p) { return p.age >= p.life; }),
        s.particles.end());
    if (!ps->isEmitting()) {
      // Living particles still move and fade; dropping the debt prevents a burst when emission
      // resumes.
      s.owed = 0;
      continue;
    }
    // Fractions carry over between frames: at rate 10 and step 0.016 each frame owes 0.16, so the
    // first birth comes on the seventh (1.12), leaving 0.12.
    s.owed += double(ps->emissionRate) * step;
    Transform* t = ps->transform();
    Vector3 origin = t->position(), fwd = t->forward(), right = t->right(), up = t->up();
    while (s.owed >= 1.0) {
      s.owed -= 1.0;
      // The debt is paid even when the system is full, so blocked births are lost, not postponed.
      if (int(s.particles.size()) >= m.maxParticles) continue;
      // The square root spreads directions evenly over the cone's cross-section instead of
      // crowding the axis.
      float ang = Next(s) * 6.2831853f, spread = std::tan(kConeDegrees * 3.14159265f / 180.0f) * std::sqrt(Next(s));
      Vector3 dir = (fwd + right * (std::cos(ang) * spread) + up * (std::sin(ang) * spread)).normalized();
      // The 0.01 floor on life keeps the division by p.life in Draw away from zero.
      s.particles.push_back(
          {origin, dir * m.startSpeed, 0.0f, std::max(0.01f, m.startLifetime), m.startSize, m.startColor});
    }
  }
  for (auto it = sims_.begin(); it != sims_.end();) it = seen.count(it->first) ? std::next(it) : sims_.erase(it);
}

void GlParticles::Draw(const std::vector<render::ParticleSystem*>& systems, int cullingMask, Vector3 right, Vector3 up,
                       GlQuadBatch& batch, GlTextureCache& textures, unsigned dotTexture) {
  for (render::ParticleSystem* ps : systems) {
    auto it = sims_.find(ps);
    if (it == sims_.end() || it->second.particles.empty()) continue;
    int layer = ps->gameObject()->layer();
    // A layer outside 0 to 31 has no mask bit and is drawn regardless.
    if (layer >= 0 && layer < 32 && !(cullingMask & (1 << layer))) continue;
    Color tint = Color::white();
    unsigned tex = dotTexture;
    bool alphaTex = true;
    if (auto* r = ps->GetComponent<render::ParticleSystemRenderer>(); r && r->sharedMaterial()) {
      const render::Material& mat = *r->sharedMaterial();
      if (mat.HasProperty("_Color")) tint = mat.GetColor("_Color");
      if (mat.HasProperty("_MainTex") && mat.GetTexture("_MainTex")) {
        tex = textures.Get(mat.GetTexture("_MainTex"));
        alphaTex = false;
      }
    }
    for (const Particle& p : it->second.particles) {
      // With life 3, age 2.5 gives 0.5 and any age up to 2 clamps to 1.
      float fade = std::clamp((p.life - p.age) / (p.life / 3.0f), 0.0f, 1.0f);
      Color c = p.color * tint;
      c.a *= fade;
      Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      const Vector3 q[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
      batch.Quad(tex, alphaTex, q, {0, 0}, {1, 1}, c);
    }
  }
  batch.Flush();
}

int GlParticles::Count(const render::ParticleSystem* ps) const {
  auto it = sims_.find(ps);
  return it == sims_.end() ? 0 : int(it->second.particles.size());
}

}  // namespace engine::gl

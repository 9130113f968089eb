#pragma once
// Project-wide settings from assets/project.json: tags, the 32 layers, the
// layer collision matrix, the build list of scenes and physics query defaults.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings {
 public:
  std::vector<std::string> tags;
  std::array<std::string, 32> layers;
  /// Bit j of collides[i]: layers i and j collide (symmetric).
  std::array<uint32_t, 32> collides{};
  std::vector<std::string> buildScenes;  // paths relative to the assets folder
  bool queriesHitTriggers = true;
  float fixedTimestep = 0.02f;
  /// Threads that solve the physics islands (1..64; 0: min(4, cores - 1)).
  int physicsThreads = 0;

  /// The loaded settings (loaded on first use from Assets::Root()/project.json;
  /// built-in defaults with an error line if the file is missing or malformed).
  static ProjectSettings& Get();
  /// Loads settings from a file; false with error naming the file and the place.
  static bool LoadFrom(const std::string& path, ProjectSettings& out, std::string& error);
  /// Why the file behind Get() did not load (empty when it did, or after Set).
  static const std::string& LoadError();
  /// Changes whenever the settings are replaced, reloaded or first loaded (never 0),
  /// so caches (CachedLayerMask) know when to rebuild. Edit the settings through Set.
  static uint64_t Version();
  /// Replaces the settings (tests); Reload() reads the file again.
  static void Set(const ProjectSettings& s);
  static void Reload();

  bool HasTag(const std::string& t) const;
  bool LayersCollide(int a, int b) const { return (collides[a & 31] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool on);
  static ProjectSettings Defaults();
};

/// Layer names and masks (case-sensitive lookup; an unknown name is -1 / no bit).
class LayerMask {
 public:
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<const char*> names);
  static constexpr int Everything = -1;
};

}  // namespace engine

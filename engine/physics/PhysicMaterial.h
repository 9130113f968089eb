#pragma once
// A physic material: friction and bounciness shared by every collider that
// uses it. It is a shared asset (one object per file and world), so an edit
// reaches every contact that uses it from the next physics step on.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"

namespace engine {

/// How the values of the two colliders of a contact are combined. When the two
/// ask for different modes the later one in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial {
 public:
  static constexpr const char* kAssetKind = "physicMaterial";

  PhysicMaterial() = default;
  PhysicMaterial(std::string name, float dynamicFriction, float staticFriction, float bounciness);
  static std::shared_ptr<PhysicMaterial> Create(std::string name, float dynamicFriction, float staticFriction,
                                                float bounciness);

  /// Loads a material file (JSON: dynamicFriction, staticFriction, bounciness,
  /// frictionCombine, bounceCombine); null with an error naming the file.
  static std::shared_ptr<PhysicMaterial> LoadAsset(const std::string& fullPath, std::string& error);
  /// Reads the fields of a material object; false with error naming the field.
  static bool FromJson(const Json& j, PhysicMaterial& out, std::string& error);
  Json ToJson() const;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  /// The path the material was loaded from (empty for one made in code or inline).
  const std::string& assetPath() const { return assetPath_; }

  // Setters may be called at any time; the change applies from the next step on.
  float dynamicFriction() const { return dynamicFriction_; }
  void SetDynamicFriction(float f);
  float staticFriction() const { return staticFriction_; }
  void SetStaticFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);
  PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
  void SetFrictionCombine(PhysicMaterialCombine c);
  PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
  void SetBounceCombine(PhysicMaterialCombine c);

  /// The material of colliders that have none (friction 0.6, bounciness 0, average).
  static const PhysicMaterial& Default();
  /// Combines two values with the winning mode of a and b.
  static float Combine(float a, float b, PhysicMaterialCombine ca, PhysicMaterialCombine cb);
  /// Counts every edit of any material (the physics layer refreshes contacts when it moves).
  static uint64_t EditCount();
  /// Marks materials as edited (also used when a collider's material is swapped).
  static void NoteEdit();

 private:
  friend struct FieldCodec<std::shared_ptr<PhysicMaterial>>;
  std::string name_;
  std::string assetPath_;
  float dynamicFriction_ = 0.6f;
  float staticFriction_ = 0.6f;
  float bounciness_ = 0.0f;
  PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

/// Scene files name a material file relative to the assets folder,
/// {"physicMaterial": "materials/Ball.json"}, give one inline,
/// {"dynamicFriction": 0.4, "bounciness": 0.8}, or null for none.
template <>
struct FieldCodec<std::shared_ptr<PhysicMaterial>> {
  static bool Load(const Json& j, std::shared_ptr<PhysicMaterial>& v, LoadContext& c);
  static void Save(const std::shared_ptr<PhysicMaterial>& v, Json& out);
  static void Copy(const std::shared_ptr<PhysicMaterial>& s, std::shared_ptr<PhysicMaterial>& d, const CloneMap&) {
    d = s;  // shared: a clone uses the same material
  }
};

}  // namespace engine

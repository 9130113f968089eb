#pragma once
// Shows a world-space canvas on an arbitrary mesh and lets the pointer
// operate it through the mesh. Before its first frame it builds the
// projection once: a hidden orthographic camera 90 units behind the canvas
// draws only the canvas's layer into a render texture, which the mesh's
// material shows. As a raycaster of the event system it turns every pointer
// whose ray hits the mesh, through the texture coordinate of the hit, into a
// screen point of the hidden camera, rewrites the pointer event with it and
// has the canvas's PlyxCanvas resolve the elements there.
//
// The canvas set in CanvasToProject before the first frame is the one shown;
// one set later is stored and not projected. Written by HandUI_Assigner.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "game/core/input/CanvasMesh.h"
#include "game/meshui/PlyxCanvas.h"

namespace game {

class PlyxMesh : public engine::ui::BaseRaycaster, public CanvasMesh {
 public:
  /// The canvas to show (scene data or HandUI_Assigner).
  engine::Handle<engine::ui::Canvas> CanvasToProject;
  /// The camera whose screen points the pointer positions are; none: the
  /// player's centre eye (see eventCamera).
  engine::Handle<engine::render::Camera> UseCamera;
  /// Render-texture pixels per canvas unit.
  float ResolutionFactor = 1.0f;
  /// The layer the canvas object moves to and the only one the hidden camera draws; empty counts as "UI".
  std::string HideOriginalCanvasInLayer = "UI";
  /// The material that receives the render texture; none: a generated transparent one.
  std::shared_ptr<engine::render::Material> UseMaterial;
  /// True: the material takes the place of the renderer's first render-texture
  /// material, or is appended; false: it replaces every material.
  bool UseMaterialLayering = true;

  /// The hidden camera's distance behind the canvas and its clip planes.
  static constexpr float kCameraDistance = 90.0f;
  static constexpr float kNearClip = 2.0f;
  static constexpr float kFarClip = 100.0f;

  /// UseCamera when set; otherwise the centre eye of the CameraManager on the
  /// parent object of the live input back end. Looked up on every call; null
  /// when a link is missing.
  engine::render::Camera* eventCamera() const override;
  /// For one pointer event: nothing when the ray misses the mesh; otherwise the
  /// event's position, press position and delta rewritten into the hidden
  /// camera's screen and the canvas's hits appended to results.
  void Raycast(engine::ui::PointerEventData& eventData, std::vector<engine::ui::RaycastResult>& results) override;
  /// CanvasToProject; safe at any time.
  engine::ui::Canvas* canvasToProject() const override { return CanvasToProject.get(); }
  /// Sets CanvasToProject and switches the mesh on (HandUI_Assigner).
  void ShowCanvas(engine::ui::Canvas* canvas) override;
  /// Builds the projection for CanvasToProject (once, before the first frame).
  void Setup();

  /// The projected canvas's raycaster (none before Setup, while disabled, or
  /// when Setup found the canvas already projected by another mesh).
  PlyxCanvas* receiver() const { return receiver_.get(); }
  /// Whether Setup built this mesh's projection.
  bool isSetUp() const { return setUp_; }

  /// Before the first frame: Setup.
  void OnStart() override;
  /// Joins the raycaster list; after a completed Setup it takes the receiver
  /// again, so a mesh switched off and on keeps forwarding.
  void OnEnable() override;
  /// Leaves the raycaster list and drops the receiver.
  void OnDisable() override;

  /// Scene fields: CanvasToProject, UseCamera, ResolutionFactor,
  /// HideOriginalCanvasInLayer, UseMaterial, UseMaterialLayering.
  static void Reflect(engine::TypeBuilder<PlyxMesh>& t);

 private:
  std::string Where() const;
  PlyxCanvas* TakeReceiver(engine::ui::Canvas& canvas);
  engine::render::Camera* MakeHiddenCamera(engine::ui::Canvas& canvas, int layer);
  std::shared_ptr<engine::render::Material> MakeMaterial(const std::shared_ptr<engine::render::Texture>& texture) const;
  void ApplyMaterial(const std::shared_ptr<engine::render::Material>& m);
  bool MapHit(const engine::Ray& ray, engine::Vector2& out);

  engine::Handle<PlyxCanvas> receiver_;
  // The canvas Setup projected; the receiver is taken from it again on enable.
  engine::Handle<engine::ui::Canvas> projected_;
  bool setUp_ = false;
  bool warnedNoUv_ = false;
};

}  // namespace game

/*
 * Builds the canvas projection once, in Setup, and then translates pointer events through it.
 * Raycast makes rays from the outer camera's screen points, MapHit turns a hit on the mesh into a
 * screen point of the hidden camera, and the receiver resolves the elements there. The handle
 * receiver_ is the switch between the two halves: Setup and OnEnable fill it, OnDisable empties
 * it, and Raycast does nothing without it.
 */
#include "game/meshui/PlyxMesh.h"

#include <cstdio>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/CameraManager.h"

namespace game {

using engine::Log;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;
namespace render = engine::render;

namespace {

// A version-4 UUID in its 36-character form. Its own generator: the names of
// helper objects must not draw from the game's seeded random source.
std::string NewUuid() {
  static std::mt19937_64 gen{std::random_device{}()};
  uint64_t hi = gen(), lo = gen();
  // Overwrites the four version bits with 4 and the top two bits of lo with binary 10, so the
  // third group starts with 4 and the fourth with 8, 9, a or b; the other 122 bits stay random.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // Room for 32 hex digits, 4 hyphens and the terminating zero.
  char buf[37];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return buf;
}

// A render texture of at least one pixel per side: a canvas narrower than
// one pixel at this factor would otherwise get a texture that cannot exist.
int PixelsFor(float factor, float units) {
  float p = factor * units;
  // 2147483520 is the largest float below 2^31; converting anything larger to int would be
  // undefined. In the normal case a factor of 1.5 and 333 units give 499.5, hence 499 pixels.
  int n = p >= 2147483520.0f ? 2147483520 : static_cast<int>(p);  // truncated toward zero
  return n < 1 ? 1 : n;
}

}  // namespace

void PlyxMesh::Reflect(engine::TypeBuilder<PlyxMesh>& t) {
  t.Field("CanvasToProject", &PlyxMesh::CanvasToProject)
      .Field("UseCamera", &PlyxMesh::UseCamera)
      .Field("ResolutionFactor", &PlyxMesh::ResolutionFactor)
      .Field("HideOriginalCanvasInLayer", &PlyxMesh::HideOriginalCanvasInLayer)
      .Field("UseMaterial", &PlyxMesh::UseMaterial)
      .Field("UseMaterialLayering", &PlyxMesh::UseMaterialLayering);
}

std::string PlyxMesh::Where() const { return "PlyxMesh on \"" + gameObject()->name() + "\""; }

render::Camera* PlyxMesh::eventCamera() const {
  if (UseCamera) return UseCamera.get();
  Controls* controls = Controls::Live();
  if (!controls) return nullptr;
  engine::Transform* parent = controls->transform()->parent();
  if (!parent) return nullptr;
  auto* manager = parent->gameObject()->GetComponent<CameraManager>();
  if (!manager || !manager->activeCamera) return nullptr;
  return manager->activeCamera->CenterEye();
}

void PlyxMesh::OnStart() { Setup(); }

// On an enable before Setup, setUp_ is still false and the receiver is left for Setup to fill.
void PlyxMesh::OnEnable() {
  BaseRaycaster::OnEnable();
  // An ending switches the hand off and on: without this the mesh would stop
  // answering for the rest of the run, since Setup runs only once.
  if (setUp_ && projected_) receiver_ = projected_->GetComponent<PlyxCanvas>();
}

void PlyxMesh::OnDisable() {
  BaseRaycaster::OnDisable();
  receiver_.Reset();
}

// Returns the canvas's PlyxCanvas, adding one if needed. A new one inherits the settings of the
// graphic raycaster it replaces, so the canvas keeps its authored reversal and blocking behaviour.
PlyxCanvas* PlyxMesh::TakeReceiver(ui::Canvas& canvas) {
  engine::GameObject* go = canvas.gameObject();
  if (auto* existing = go->GetComponent<PlyxCanvas>()) return existing;
  ui::GraphicRaycaster* old = nullptr;
  for (auto* r : go->GetComponents<ui::GraphicRaycaster>())
    if (!dynamic_cast<PlyxCanvas*>(r)) old = r;
  auto* pc = go->AddComponent<PlyxCanvas>();
  if (old) {
    pc->ignoreReversedGraphics = old->ignoreReversedGraphics;
    pc->blockingObjects = old->blockingObjects;
    // Off now, so it answers no pointer in the frames before its destruction takes effect.
    old->SetEnabled(false);
    engine::Destroy(old);
  }
  return pc;
}

// Creates the camera that draws the canvas into a texture, and makes it the canvas's worldCamera.
// The view volume is as large as the canvas rectangle: 800 by 600 gives -400..400 and -300..300.
// The canvas plane lies 90 units ahead, between the clip planes at 2 and 100.
render::Camera* PlyxMesh::MakeHiddenCamera(ui::Canvas& canvas, int layer) {
  auto* rt = canvas.GetComponent<ui::RectTransform>();
  engine::Rect r = rt ? rt->rect() : engine::Rect{};
  float w = r.width, h = r.height;
  engine::Transform* ct = canvas.transform();
  auto* go = engine::GameObject::Create("Temp_Plyx_CanvasCam" + NewUuid());
  auto* cam = go->AddComponent<render::Camera>();
  cam->clearFlags = render::CameraClearFlags::SolidColor;
  // Zero alpha leaves the texture transparent wherever the canvas draws nothing, so the generated
  // material lets the scene show through there.
  cam->backgroundColor = engine::Color{0, 0, 0, 0};
  // A mask with one bit set: layer 5 gives 32. The unsigned remainder keeps the shift within
  // 0..31.
  cam->cullingMask = static_cast<int>(1u << (static_cast<unsigned>(layer) % 32u));
  cam->depth = -1;
  cam->SetProjectionMatrix(engine::Matrix4x4::Ortho(-w / 2, w / 2, -h / 2, h / 2, kNearClip, kFarClip));
  go->transform()->SetPositionAndRotation(ct->position() - ct->forward() * kCameraDistance, ct->rotation());
  cam->nearClipPlane = kNearClip;
  cam->farClipPlane = kFarClip;
  // From here on PlyxCanvas::eventCamera returns this camera; Setup takes that as the sign that a
  // canvas is already projected.
  canvas.worldCamera = cam;
  auto tex = std::make_shared<render::RenderTexture>(PixelsFor(ResolutionFactor, w), PixelsFor(ResolutionFactor, h), 0);
  tex->SetName("Temp_Plyx_RenderTexture" + NewUuid());
  cam->targetTexture = tex;
  return cam;
}

// An authored material is changed itself, not copied, so whatever else shares it shows the canvas
// too.
std::shared_ptr<render::Material> PlyxMesh::MakeMaterial(const std::shared_ptr<render::Texture>& texture) const {
  if (UseMaterial) {
    UseMaterial->SetMainTexture(texture);
    return UseMaterial;
  }
  // The standard shader in its fade set-up: blended by the texture's alpha, no depth writes.
  auto m = std::make_shared<render::Material>(render::Shader::Find("Standard"));
  m->SetMainTexture(texture);
  m->SetFloat("_Mode", 2);
  m->SetInt("_SrcBlend", 5);
  m->SetInt("_DstBlend", 10);
  m->SetInt("_ZWrite", 0);
  m->DisableKeyword("_ALPHATEST_ON");
  m->EnableKeyword("_ALPHABLEND_ON");
  m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
  m->SetRenderQueue(3000);
  return m;
}

void PlyxMesh::ApplyMaterial(const std::shared_ptr<render::Material>& m) {
  auto* renderer = GetComponent<render::MeshRenderer>();
  if (!renderer) {
    Log::Warning(Where() + ": no MeshRenderer to show the canvas on; add one to the mesh object");
    return;
  }
  if (!UseMaterialLayering) {
    renderer->SetSharedMaterials({m});
    return;
  }
  // This list is a copy; the renderer changes only through SetSharedMaterials below. A slot counts
  // as the canvas's place when its main texture is a render texture, so slots with ordinary
  // textures or none are kept. With no such slot, {skin} becomes {skin, m}.
  auto list = renderer->sharedMaterials();
  bool placed = false;
  for (auto& slot : list) {
    auto tex = slot ? slot->mainTexture() : nullptr;
    if (tex && dynamic_cast<render::RenderTexture*>(tex.get())) {
      slot = m;
      placed = true;
      break;
    }
  }
  if (!placed) list.push_back(m);
  renderer->SetSharedMaterials(std::move(list));
}

void PlyxMesh::ShowCanvas(engine::ui::Canvas* canvas) {
  // Stored before the mesh is switched on, so a first OnStart that follows finds the canvas.
  CanvasToProject = canvas;
  SetEnabled(true);
}

// Every early return leaves receiver_ and setUp_ unset, so a mesh whose Setup stopped halfway
// forwards no pointer, and enabling it again does not change that.
void PlyxMesh::Setup() {
  ui::Canvas* canvas = CanvasToProject.get();
  if (!canvas) {
    Log::Warning(Where() + ": CanvasToProject is not set; nothing is projected");
    return;
  }
  // A PlyxCanvas that has a camera means the canvas is already projected. One without a camera
  // does not count: Setup goes on and TakeReceiver reuses it.
  if (auto* pc = canvas->GetComponent<PlyxCanvas>(); pc && pc->eventCamera()) {
    Log::Info("was already initialized");
    return;
  }
  if (HideOriginalCanvasInLayer.empty()) HideOriginalCanvasInLayer = "UI";
  int layer = engine::LayerMask::NameToLayer(HideOriginalCanvasInLayer);
  if (layer < 0) {
    Log::Warning(Where() + ": no layer \"" + HideOriginalCanvasInLayer + "\" in the project; using \"UI\"");
    layer = engine::LayerMask::NameToLayer("UI");
    // Layer 0 is the last resort when even "UI" is missing, since a negative number is no valid
    // layer for the canvas object or the culling mask.
    if (layer < 0) layer = 0;
  }
  // MapHit needs a collider to cast against. One that already exists is kept whatever its shape,
  // but only a MeshCollider lets pointers through.
  if (!GetComponent<engine::Collider>()) gameObject()->AddComponent<engine::MeshCollider>();
  canvas->renderMode = ui::RenderMode::WorldSpace;
  canvas->gameObject()->SetLayer(layer);
  receiver_ = TakeReceiver(*canvas);
  // A camera already assigned to the canvas is used as it is, with its own projection, mask and
  // target texture; ResolutionFactor then has no effect.
  render::Camera* cam = canvas->worldCamera.get();
  if (!cam) cam = MakeHiddenCamera(*canvas, layer);
  cam->gameObject()->SetHideFlags(engine::HideFlags::HideAndDontSave);
  // As a child of the canvas the camera follows its movements and keeps it in view.
  cam->transform()->SetParent(canvas->transform(), true);
  ApplyMaterial(MakeMaterial(cam->targetTexture));
  projected_ = canvas;
  setUp_ = true;
}

// Requires a collider on this object and a receiver with a camera; Raycast checks both before
// calling.
bool PlyxMesh::MapHit(const engine::Ray& ray, Vector2& out) {
  auto* collider = GetComponent<engine::Collider>();
  engine::RaycastHit hit;
  if (!collider->Raycast(ray, hit, engine::Physics::kMaxQueryDistance)) return false;
  // Only a mesh collider knows texture coordinates; any other shape would map
  // every hit to the texture's corner.
  if (!dynamic_cast<engine::MeshCollider*>(collider)) {
    // Warned once per mesh, since pointer events would otherwise repeat the message constantly.
    if (!warnedNoUv_) {
      Log::Warning(Where() +
                   ": its collider is not a MeshCollider, so hits have no texture coordinate; "
                   "the pointer is not forwarded");
      warnedNoUv_ = true;
    }
    return false;
  }
  render::Camera* hidden = receiver_->eventCamera();
  // The texture coordinate serves directly as a viewport position, because the texture holds the
  // hidden camera's whole picture. With a picture of 800 by 600 pixels, (0.25, 0.5) becomes (200,
  // 300).
  Vector3 s = hidden->ViewportToScreenPoint({hit.textureCoord.x, hit.textureCoord.y, 0});
  out = {s.x, s.y};
  return true;
}

void PlyxMesh::Raycast(ui::PointerEventData& e, std::vector<ui::RaycastResult>& results) {
  PlyxCanvas* target = receiver_.get();
  render::Camera* cam = eventCamera();
  if (!GetComponent<engine::Collider>() || !target || !cam || !target->eventCamera()) return;
  // All three rays are built before the event is touched: they need the outer camera's screen
  // points, and the previous point comes from position and delta together. Position (500, 300)
  // with delta (10, 0) gives (490, 300).
  engine::Ray current = cam->ScreenPointToRay({e.position.x, e.position.y, 0});
  Vector2 prevPoint = e.position - e.delta;
  engine::Ray previous = cam->ScreenPointToRay({prevPoint.x, prevPoint.y, 0});
  engine::Ray press = cam->ScreenPointToRay({e.pressPosition.x, e.pressPosition.y, 0});
  Vector2 mapped;
  // A miss returns with the event unchanged.
  if (!MapHit(current, mapped)) return;
  // The event is rewritten in place and not restored, so whoever reads it after this call sees
  // hidden-camera coordinates.
  e.position = mapped;
  Vector2 mappedPress;
  // The press and previous points are mapped separately from the current one; where one misses the
  // mesh, its field keeps the value it had.
  if (MapHit(press, mappedPress)) e.pressPosition = mappedPress;
  Vector2 mappedPrev;
  // The movement is measured again between mapped points: from (195, 300) to (200, 300) the delta
  // is (5, 0), whatever it was on the outer screen.
  if (MapHit(previous, mappedPrev)) e.delta = mapped - mappedPrev;
  std::vector<ui::RaycastResult> mine;
  target->RaycastForwarded(e, mine);
  results.insert(results.end(), mine.begin(), mine.end());
}

}  // namespace game

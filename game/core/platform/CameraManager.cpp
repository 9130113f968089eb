/*
 * Turns a headset family into an entry of the rig list, activates that rig and finds its eye
 * cameras by walking fixed child names. The results go into platformCamera and the shared
 * ActiveCamera, from which the player rig later reads its transforms. A missing rig or child does
 * not stop the selection: the camera concerned stays empty and initialized is still set, so users
 * of the result have to check for null.
 */
#include "game/core/platform/CameraManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/core/platform/PlatformManager.h"

namespace game {

using engine::render::Camera;

namespace {
// Exact-name lookup among the direct children; null when anything is missing.
engine::Transform* Child(engine::Transform* parent, const char* name) {
  // Accepting a null parent lets lookups nest, as in Child(Child(root, a), b), without a check at
  // each level.
  if (!parent) return nullptr;
  for (engine::Transform* c : parent->children())
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}

Camera* CameraOn(engine::Transform* t) { return t ? t->gameObject()->GetComponent<Camera>() : nullptr; }

void FillOculusEyes(ActiveCamera& cams, engine::GameObject* entry, const char* rigName) {
  engine::Transform* space = Child(Child(entry->transform(), rigName), "TrackingSpace");
  cams.SetCenterEye(CameraOn(Child(space, "CenterEyeAnchor")));
  cams.SetLeftEye(CameraOn(Child(space, "LeftEyeAnchor")));
  cams.SetRightEye(CameraOn(Child(space, "RightEyeAnchor")));
}
}  // namespace

void CameraManager::OnCreate() { activeCamera = std::make_shared<ActiveCamera>(); }

engine::GameObject* CameraManager::Entry(int index) const {
  // The range check comes before the cast to size_t, where a negative index would turn into a huge
  // one. An index in range can still give null when its handle is empty.
  if (index < 0 || index >= static_cast<int>(m_CameraList.size())) return nullptr;
  return m_CameraList[static_cast<size_t>(index)].get();
}

void CameraManager::PickCamera() { PickCamera(PlatformManager::VR_Platform()); }

void CameraManager::PickCamera(Platform p) {
  engine::Log::Info(std::string("Platform: ") + ToString(p));
  // An existing object is refilled rather than replaced, since other holders of the shared pointer
  // would otherwise keep looking at the old one.
  if (!activeCamera) activeCamera = std::make_shared<ActiveCamera>();
  // -1 marks a family without a rig and is passed over silently; a real index without a live entry
  // is logged as an error below.
  int index = -1;
  switch (p) {
    case Platform::ViveFocus:
    case Platform::Vive:
    case Platform::Default:
    case Platform::Oculus_Go:
    case Platform::Oculus_Rift:
    case Platform::Oculus_Quest:
      index = static_cast<int>(p);
      break;
    case Platform::Daydream:
    case Platform::Daydream_Standalone:
      index = static_cast<int>(Platform::Daydream);
      break;
    default:
      break;  // OpenVR, Windows_MixedReality, Gear: no rig
  }
  engine::GameObject* entry = index >= 0 ? Entry(index) : nullptr;
  if (index >= 0 && !entry)
    engine::Log::Error("CameraManager on \"" + gameObject()->name() + "\": m_CameraList has no rig at entry " +
                       std::to_string(index) + " for " + ToString(p));
  if (entry) {
    entry->SetActive(true);
    platformCamera = entry;
    ActiveCamera& cams = *activeCamera;
    switch (p) {
      case Platform::ViveFocus: {
        engine::Transform* head = Child(entry->transform(), "head");
        cams.SetCenterEye(CameraOn(head));
        cams.SetLeftEye(CameraOn(Child(head, "Eye Left")));
        cams.SetRightEye(CameraOn(Child(head, "Eye Right")));
        break;
      }
      case Platform::Vive:
        // Only the centre slot is written; while the other two are empty, LeftEye and RightEye
        // answer this camera.
        cams.SetCenterEye(CameraOn(Child(Child(entry->transform(), "[CameraRig]"), "Camera")));
        break;
      case Platform::Daydream:
      case Platform::Daydream_Standalone: {
        engine::Log::Info("Daydream active");
        engine::Transform* head = Child(entry->transform(), "head");
        cams.SetCenterEye(head ? head->gameObject()->GetComponentInChildren<Camera>() : nullptr);
        break;
      }
      case Platform::Default:
        cams.SetCenterEye(entry->GetComponent<Camera>());
        break;
      case Platform::Oculus_Go:
        FillOculusEyes(cams, entry, "OVRCameraRigQuix");
        break;
      case Platform::Oculus_Rift:
        FillOculusEyes(cams, entry, "OVRCameraRigRift");
        break;
      case Platform::Oculus_Quest:
        FillOculusEyes(cams, entry, "OVRCameraRigQuest");
        break;
      default:
        break;
    }
  }
  initialized = true;
}

void CameraManager::Reflect(engine::TypeBuilder<CameraManager>& t) {
  t.Field("m_CameraList", &CameraManager::m_CameraList);
}

}  // namespace game

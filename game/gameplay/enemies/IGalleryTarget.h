#pragma once
// What a gallery pixie asks of the gallery (an area above the enemies): its
// target's observer on the pixie's own object implements this, so the pixie
// never includes the gallery. Found on the pixie's object when it is shot.
namespace engine {
class GameObject;
}

namespace game {

class IGalleryTarget {
 public:
  virtual ~IGalleryTarget() = default;
  /// The target was shot: it leaves its gallery's list. Safe at any time.
  virtual void RemoveSelfFromList() = 0;
  /// A drop of the target: it joins the same gallery's list, so the gallery
  /// waits for it too. Called right after the drop was created.
  virtual void EnlistDrop(engine::GameObject* drop) = 0;
};

}  // namespace game

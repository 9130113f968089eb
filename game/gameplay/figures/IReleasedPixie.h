#pragma once
// What a knocked-down human figure releases. The figure creates the pixie
// template named in the game state and calls Spawn on the component of the
// new object's root that implements this interface; the pixies (an area above
// the figures) implement it, so the figures never include them.
namespace game {

class IReleasedPixie {
 public:
  /// Starts the pixie; called once, right after the figure created it at its
  /// own position, with the figure's gallery flag.
  virtual void Spawn(bool isTutorial) = 0;

 protected:
  ~IReleasedPixie() = default;
};

}  // namespace game

#pragma once
// The shooting gallery as the opening sees it: an object whose first two
// children it shows at the start point and which it switches off for the
// cutscene. Declared in core so that the opening does not include the
// tutorial, which stands above core; the tutorial's GalleryTutorial is one.
#include "engine/core/Component.h"

namespace game {

class ShootingGallery : public engine::Component {};

}  // namespace game

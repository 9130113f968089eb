#include "game/gameplay/props/RenderOrderFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/props/MaterialSlot.h"

namespace game {

void RenderOrderFix::OnStart() {
  if (engine::render::Material* m = props::OwnMaterialAt(GetComponent<engine::render::MeshRenderer>(), _materialIndex))
    m->SetRenderQueue(_useGivenValue ? _renderQueueValue : m->renderQueue() - 1);
  // Disabled so that a later enable (the object switched off and on) cannot lower the queue again.
  SetEnabled(false);
}

void RenderOrderFix::Reflect(engine::TypeBuilder<RenderOrderFix>& t) {
  t.Field("_useGivenValue", &RenderOrderFix::_useGivenValue)
      .Field("_renderQueueValue", &RenderOrderFix::_renderQueueValue)
      .Field("_materialIndex", &RenderOrderFix::_materialIndex);
}

}  // namespace game

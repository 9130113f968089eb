/*
 * Chains one Field call per text mesh member, pairing its scene-file key with the member's
 * address, so a new member stays out of scene files until it is added to the chain.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/TypeRegistry.h"

namespace engine::render {

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("fontStyle", &TextMesh::fontStyle)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("color", &TextMesh::color)
      .Field("richText", &TextMesh::richText);
}

}  // namespace engine::render

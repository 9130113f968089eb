/*
 * Adds the text's own scene fields to those inherited from Graphic. The quoted names are the keys
 * used in scene files, so changing one breaks scenes that already use it.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("supportRichText", &Text::supportRichText)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
}

}  // namespace engine::ui


/*
 * Enters the interface components into a TypeList, pairing each class with its scene name and an
 * execution order. All share the default order, so none is ranked ahead of another here.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

using namespace ui;

void RegisterUiTypes() {
  TypeList list;
  // The string, not the class name, is what scenes refer to: changing it breaks scenes that use
  // the old name, while the class itself can be renamed.
  list.Add<Canvas>("Canvas", order::kDefault);
  list.Add<RectTransform>("RectTransform", order::kDefault);
  list.Add<Image>("Image", order::kDefault);
  list.Add<RawImage>("RawImage", order::kDefault);
  list.Add<Text>("Text", order::kDefault);
  list.Add<CanvasGroup>("CanvasGroup", order::kDefault);
  list.Add<GraphicRaycaster>("GraphicRaycaster", order::kDefault);
  list.Add<EventSystem>("EventSystem", order::kDefault);
  list.Add<PointerInputModule>("PointerInputModule", order::kDefault);
  list.Add<Button>("Button", order::kDefault);
}

}  // namespace engine

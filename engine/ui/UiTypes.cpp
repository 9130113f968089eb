#include "engine/ui/UiTypes.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

using namespace ui;

namespace {
template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& b) {
  return b.Field("color", static_cast<Color T::*>(&Graphic::color))
      .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget))
      .Field("material", static_cast<std::shared_ptr<render::Material> T::*>(&Graphic::material));
}
}  // namespace

void ui::Image::DeclareFields(TypeBuilder<Image>& b) {
  GraphicFields(b)
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
}

void RegisterUiTypes() {
  TypeRegistry::Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("sortingLayerName", &Canvas::sortingLayerName)
      .Field("sortingOrder", &Canvas::sortingOrder);
  {
    auto b = TypeRegistry::Register<RectTransform>("RectTransform");
    RectTransform::DeclareFields(b);
  }
  {
    auto b = TypeRegistry::Register<Image>("Image");
    Image::DeclareFields(b);
  }
  {
    auto b = TypeRegistry::Register<RawImage>("RawImage");
    GraphicFields(b).Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
  }
  {
    auto b = TypeRegistry::Register<Text>("Text");
    GraphicFields(b)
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
  {
    auto b = TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    CanvasGroup::DeclareFields(b);
  }
  TypeList()
      .Add<GraphicRaycaster>("GraphicRaycaster", order::kDefault)
      .Add<EventSystem>("EventSystem", order::kDefault)
      .Add<PointerInputModule>("PointerInputModule", order::kDefault)
      .Add<Button>("Button", order::kDefault);
}

}  // namespace engine

/*
 * Turns the game state's ball speed into a display, either a row of lit and greyed images or one
 * easing fill. Creation switches the chosen form's parts on and the other form's off, and for the
 * row it also saves the images' colours. The late update first takes the game state, then on later
 * frames converts the speed to a fraction and looks up its step or moves the fill toward it. The
 * colours must be saved before that, because tinting overwrites the images' own.
 */
#include "game/gameplay/balls/VelocityRadialUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "game/gameplay/balls/ApproximatelyEqual.h"

namespace game {

using engine::Color;

void VelocityRadialUI::Reflect(engine::TypeBuilder<VelocityRadialUI>& t) {
  t.Field("RadialMaskImage", &VelocityRadialUI::RadialMaskImage)
      .Field("RadialText", &VelocityRadialUI::RadialText)
      .Field("SnapImages", &VelocityRadialUI::SnapImages)
      .Field("TextReplacementImages", &VelocityRadialUI::TextReplacementImages)
      .Field("uiType", &VelocityRadialUI::uiType);
}

namespace {
void Show(engine::Component* c, bool on) {
  if (c) c->SetEnabled(on);
}
void SetAlpha(engine::ui::Image* image, float a) {
  if (image) image->color.a = a;
}
}  // namespace

// Pure white, for example, gives g = 1 and so 0.8 in all four channels.
Color VelocityRadialUI::Grey(Color c) {
  const float g = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return Color(g, g, g, 1.0f) * kGreyScale;
}

// The table holds percents: an entry of 50 matches the fraction 0.5, which is a ball speed of
// 18.5. The result counts from one.
int VelocityRadialUI::StepCount(float fraction) {
  const auto& steps = Design_Constants::VELOCITY_PERCENTAGE_VALUES.get();
  for (size_t i = 0; i < steps.size(); ++i)
    if (ApproximatelyEqual(static_cast<float>(steps[i]) / 100.0f, fraction)) return static_cast<int>(i) + 1;
  return 1;
}

void VelocityRadialUI::OnCreate() {
  engine::DontDestroyOnLoad(gameObject());
  if (uiType == UI_Type::Snapped)
    SetUpSnapped();
  else if (uiType == UI_Type::Radial)
    SetUpRadial();
}

void VelocityRadialUI::SetUpSnapped() {
  Show(RadialText.get(), false);
  Show(RadialMaskImage.get(), false);
  OriginalColor.clear();
  // Entry 0 is not a step image; with no entries there is nothing to light.
  for (size_t k = 1; k < SnapImages.size(); ++k) {
    engine::ui::Image* image = SnapImages[k].get();
    Show(image, true);
    // A missing image still takes a slot; without it the later colours would shift onto the wrong
    // images.
    OriginalColor.push_back(image ? image->color : Color::clear());
  }
  for (size_t i = 0; i < TextReplacementImages.size(); ++i) {
    engine::ui::Image* label = TextReplacementImages[i].get();
    Show(label, true);
    if (i != 1) SetAlpha(label, 0.0f);
  }
}

void VelocityRadialUI::SetUpRadial() {
  Show(RadialText.get(), true);
  Show(RadialMaskImage.get(), true);
  for (auto& h : SnapImages) Show(h.get(), false);
  for (auto& h : TextReplacementImages) Show(h.get(), false);
}

void VelocityRadialUI::OnLateUpdate() {
  if (!m_storage) {
    // The game state's first frame only takes it.
    if (DataStorage* ds = DataStorage::instance.get().get()) m_storage = ds;
    return;
  }
  m_velocityPercent = (m_storage->Ball_Velocity - 2.0f) / 33.0f;
  int count = 1;
  if (uiType == UI_Type::Snapped) {
    count = StepCount(m_velocityPercent);
    ShowSnapped(count);
  } else if (uiType == UI_Type::Radial) {
    if (engine::ui::Image* fill = RadialMaskImage.get()) {
      const float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * kRadialEase);
      // Smooth-step: at 60 frames a second t is about 0.47 and s about 0.45, so the fill covers
      // 45% of the remaining gap. At 1/28 s a frame or longer, t clamps to 1 and the fill lands on
      // the target.
      const float s = t * t * (3.0f - 2.0f * t);
      const float from = fill->fillAmount();
      fill->SetFillAmount(from + (m_velocityPercent - from) * s);
    }
  }
  // In the Radial form count stays 1, but creation has already switched these labels off.
  for (size_t i = 0; i < TextReplacementImages.size(); ++i)
    SetAlpha(TextReplacementImages[i].get(), static_cast<int>(i) == count - 1 ? 1.0f : 0.0f);
}

void VelocityRadialUI::ShowSnapped(int count) {
  // With count 2, images 1 and 2 get their saved colours back and the later ones turn grey.
  for (size_t k = 1; k < SnapImages.size() && k - 1 < OriginalColor.size(); ++k)
    if (engine::ui::Image* image = SnapImages[k].get())
      image->color = static_cast<int>(k) > count ? Grey(OriginalColor[k - 1]) : OriginalColor[k - 1];
}

}  // namespace game

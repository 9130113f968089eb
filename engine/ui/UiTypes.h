#pragma once
// Registers the interface components and their scene-file fields:
//   Canvas         renderMode ("ScreenSpaceOverlay" | "ScreenSpaceCamera" | "WorldSpace"),
//                  worldCamera ({"component": [id, "Camera"]}), planeDistance, scaleFactor,
//                  sortingLayerName, sortingOrder
//   RectTransform  anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
//   Image          color, raycastTarget, material, sprite ({"sprite": path}), type,
//                  fillMethod, fillAmount, fillOrigin, fillClockwise, preserveAspect
//   RawImage       color, raycastTarget, material, texture ({"texture": path}), uvRect
//   Text           color, raycastTarget, material, text, font, fontSize, fontStyle,
//                  alignment, lineSpacing, supportRichText, horizontalOverflow,
//                  verticalOverflow, resizeTextForBestFit
//   CanvasGroup    alpha, interactable, blocksRaycasts, ignoreParentGroups
//   GraphicRaycaster   ignoreReversedGraphics, blockingObjects ("None" | "TwoD" | "ThreeD" | "All"), blockingMask
//   EventSystem    pixelDragThreshold
//   PointerInputModule (no fields; a PointerSource component beside it feeds it, else the mouse)
//   Button         interactable, onClick (event bindings)
// Call once before loading scenes; calling again is harmless.
namespace engine {

void RegisterUiTypes();

}  // namespace engine

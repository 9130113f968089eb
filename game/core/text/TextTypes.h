#pragma once
// Registration of the text table's component types.
namespace game {

/// Registers DataStrings and ExternalText (with its textObject field) with the
/// type registry. Called once from RegisterGameTypes, before any scene loads.
void RegisterTextTypes();

}  // namespace game

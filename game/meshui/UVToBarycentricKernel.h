#pragma once
// The kernel "UVToBarycentric" of the resource "UVToBarycentricComputeShader":
// for each wanted canvas coordinate, which mesh triangle's texture-coordinate
// triangle holds it and with which weights. One group per triangle (one
// thread each); the groups run in triangle order and a coordinate keeps the
// first triangle that holds it, so an output entry still at -1 after the
// dispatch means no triangle holds it (the caller fills -1 first).
//
// Bindings: "TriangleBuffer" (TriangleUVs, 24 bytes), "WantedUVs" (two floats),
// "BarycentricsAndTriangleIndices" (three floats written: the weights of the
// first and second corner, the triangle number), int "OutputBufferSize".
namespace game {

inline constexpr const char* kUVToBarycentricKernel = "UVToBarycentric";
inline constexpr const char* kUVToBarycentricShader = "UVToBarycentricComputeShader";

/// Registers the kernel with the engine's compute module (idempotent).
void RegisterUVToBarycentricKernel();

}  // namespace game

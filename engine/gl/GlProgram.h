#pragma once
// Implemented: compiling and linking one GLSL 330 program and finding its
// uniforms by name. Missing: program binaries and hot reload.
#include <string>

namespace engine::gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Builds from sources; false with the driver's log in error. Needs a current context.
  bool Build(const char* vertex, const char* fragment, std::string& error);
  /// Binds the program for the draws that follow.
  void Use() const;
  /// The uniform's location (-1 when the program has none of that name).
  int Uniform(const char* name) const;
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
};

}  // namespace engine::gl

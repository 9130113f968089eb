#include "engine/gl/EglContext.h"

#include <cstdlib>
#include <cstring>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace engine::gl {

namespace {

EGLDisplay OpenDisplay(std::string& error) {
  // EGL_PLATFORM names the platform when the user sets it; the default
  // display then follows it. Otherwise the surfaceless platform needs no
  // display server at all. (eglGetPlatformDisplay itself would need EGL 1.5
  // through epoxy, the EXT entry point does not.)
  const char* platform = std::getenv("EGL_PLATFORM");
  if (platform && *platform) {
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d == EGL_NO_DISPLAY) error = std::string("EGL has no display for EGL_PLATFORM=") + platform;
    return d;
  }
  const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!ext || !std::strstr(ext, "EGL_MESA_platform_surfaceless") || !std::strstr(ext, "EGL_EXT_platform_base")) {
    error = "EGL offers no surfaceless platform";
    return EGL_NO_DISPLAY;
  }
  EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) error = "EGL has no surfaceless display";
  return d;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string& error) {
  // We say in one line why drawing cannot start; the driver's own warnings would repeat it.
  setenv("EGL_LOG_LEVEL", "fatal", 0);
  if (!epoxy_has_egl()) {
    error = "no EGL library";
    return nullptr;
  }
  EGLDisplay d = OpenDisplay(error);
  if (d == EGL_NO_DISPLAY) return nullptr;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(d, &major, &minor)) {
    error = "EGL did not initialise";
    return nullptr;
  }
  std::unique_ptr<EglContext> c(new EglContext());
  c->display_ = d;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = "EGL has no desktop OpenGL";
    return nullptr;
  }
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Surfaceless contexts need no config where the driver allows it.
  bool noConfig = epoxy_has_egl_extension(d, "EGL_KHR_no_config_context");
  if (!noConfig && (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count == 0)) {
    error = "EGL has no OpenGL config";
    return nullptr;
  }
  const EGLint ctxAttribs[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext ctx = eglCreateContext(d, noConfig ? EGL_NO_CONFIG_KHR : config, EGL_NO_CONTEXT, ctxAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    error = "EGL could not make an OpenGL 3.3 core context";
    return nullptr;
  }
  c->context_ = ctx;
  if (!c->MakeCurrent()) {
    error = "EGL could not make the context current without a surface";
    return nullptr;
  }
  return c;
}

EglContext::~EglContext() {
  if (!display_) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

bool EglContext::MakeCurrent() {
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

std::string EglContext::description() const {
  auto s = [](GLenum e) {
    const GLubyte* v = glGetString(e);
    return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
  };
  return s(GL_VENDOR) + " / " + s(GL_RENDERER) + " / " + s(GL_VERSION);
}

}  // namespace engine::gl

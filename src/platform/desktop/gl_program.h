#pragma once
// GlProgram: a linked GLSL program built from a vertex and a fragment source, with its
// uniform locations looked up once by name. Code that sets uniforms every frame keeps the
// locations it found at start and sets them with SetAt, so no name is looked up per frame.
// Owns the GL program object. Needs a current GL context for its whole life.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/math/color.h"
#include "core/math/mat4.h"
#include "core/math/vec3.h"

namespace regolith {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure `error` says which stage and what the driver reported.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  GLint Location(const char* uniform);  // -1 when the program has no such active uniform
  void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
  void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
  void Set(const char* uniform, const Vec3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Color& c) { glUniform3f(Location(uniform), c.r, c.g, c.b); }
  void Set(const char* uniform, const Mat4& m) { glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m); }

  // Set a uniform of the current program by its location (-1 is ignored, as GL does).
  static void SetAt(GLint location, int v) { glUniform1i(location, v); }
  static void SetAt(GLint location, float v) { glUniform1f(location, v); }
  static void SetAt(GLint location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
  static void SetAt(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }
  static void SetAt(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }
  static void SetAt(GLint location, int x, int y) { glUniform2i(location, x, y); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace regolith

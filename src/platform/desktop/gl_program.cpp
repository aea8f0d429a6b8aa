/*
 * Compiles and links a vertex and fragment shader pair, and caches uniform locations by name. Each
 * failing step deletes what was made so far and returns the driver's log in `error`, prefixed with
 * the program's name and the stage.
 */
#include "platform/desktop/gl_program.h"

#include <vector>

namespace regolith {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and is 0 without a log; at least one zeroed
  // char keeps the text terminated.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  std::string detail;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, detail);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + detail;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, detail);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + detail;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string(name) + " program: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  // The old program is replaced only after a successful link, so a failed rebuild leaves it
  // usable. Its cached locations go too, since a new link may number the uniforms differently.
  if (id_) glDeleteProgram(id_);
  id_ = program;
  locations_.clear();
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, uniform);
  // Names the program lacks are cached as -1 too, so they are queried only once per build.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace regolith

/*
 * Turns GLSL source into a linked GL program. Each stage is compiled with the prefix in front; a
 * failure at any step frees what was made so far, puts the driver's log in error and gives 0. A GL
 * context must be current.
 */
#include "backends/gl/gl_program.h"

#include <GLES3/gl3.h>

namespace eng {

namespace {

unsigned Compile(GLenum type, const std::string& src, std::string& error) {
  const GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader did not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned LinkShaderProgram(const std::string& prefix, const char* vertex, const char* fragment, std::string& error) {
  const GLuint v = Compile(GL_VERTEX_SHADER, prefix + vertex, error);
  if (!v) return 0;
  const GLuint f = Compile(GL_FRAGMENT_SHADER, prefix + fragment, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // An attached shader marked for deletion lives until its program is deleted, so these two need
  // no further care, also when linking failed.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader did not link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace eng

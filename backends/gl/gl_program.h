// Shader programs from source: compiled and linked with the GL version line in front
// (`prefix`), or 0 with `error` saying what the driver said.
#pragma once

#include <string>

namespace eng {

unsigned LinkShaderProgram(const std::string& prefix, const char* vertex, const char* fragment, std::string& error);

}  // namespace eng

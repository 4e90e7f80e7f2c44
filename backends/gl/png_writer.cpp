// PNG output for screenshots.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/gl/gl_renderer.h"

namespace eng {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  // The cast makes the byte count a size_t product, so a large picture does not overflow int;
  // surplus bytes are accepted.
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return false;
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // Errors go to ec instead of throwing; a folder still missing makes the write return false.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace eng

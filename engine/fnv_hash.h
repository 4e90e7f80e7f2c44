#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// FNV-1a over the bytes of plain values: quick, and enough to tell two inputs apart (not for
// secrecy). A different starting value gives an independent second hash of the same bytes.
struct FnvHash {
  static constexpr uint64_t kStart = 1469598103934665603ull;
  uint64_t h = kStart;

  FnvHash() = default;
  explicit FnvHash(uint64_t start) : h(start) {}

  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) { Bytes(&v, sizeof v); }
  // A text with its length first, so "ab" + "c" and "a" + "bc" differ.
  void Add(std::string_view s) { Add(s.size()); Bytes(s.data(), s.size()); }
  void Add(const std::string& s) { Add(std::string_view(s)); }
};

}  // namespace eng

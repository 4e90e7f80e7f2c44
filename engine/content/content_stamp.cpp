/*
 * Hashes the running program's build id and the content files into one 128-bit text and keeps it
 * in a one-line stamp file, so that a later run can recognise a check that already passed. An
 * empty fingerprint means "unknown": it matches no stamp and is not written. A file that cannot be
 * listed or opened gives that empty text too, so the failure leads to a new check and not to an
 * error.
 */
#include "engine/content/content_stamp.h"

#include "engine/fnv_hash.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <string_view>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

namespace eng {

namespace {

constexpr char kStampHeader[] = "trimvale content checked ";

// Two independent 64-bit hashes of the same bytes, for 128 bits: not for secrecy, only to tell
// one content apart from another.
struct Fingerprinter {
  FnvHash a, b{0x84222325cbf29ce4ull};
  void Add(std::string_view s) {
    a.Add(s);
    b.Add(s);
  }
};

// The GNU build id the linker puts in the program: it changes whenever the program does.
std::string ProgramBuildId() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::string id;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) -> int {
        // The first object listed is the program itself.
        auto& found = *static_cast<std::string*>(out);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          // p_vaddr is relative to where the object was loaded, so the load address is added.
          const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
          const auto* end = p + ph.p_memsz;
          while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const auto* name = p + sizeof note;
            // Name and descriptor are each padded to 4 bytes: a size of 4 takes 4, a size of 5
            // takes 8.
            const auto* desc = name + ((note.n_namesz + 3u) & ~3u);
            const auto* next = desc + ((note.n_descsz + 3u) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
              found.assign(reinterpret_cast<const char*>(desc), note.n_descsz);
              return 1;
            }
            p = next;
          }
        }
        // A non-zero result ends the walk, so shared libraries are not searched.
        return 1;
      },
      &id);
  return id;
#else
  return {};
#endif
}

}  // namespace

std::string ContentFingerprint(const std::filesystem::path& root) {
  static const std::string build = ProgramBuildId();
  if (build.empty()) return {};
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) return {};
  // Directory order is unspecified; sorting makes equal content hash equally.
  std::sort(files.begin(), files.end());

  Fingerprinter f;
  f.Add(build);
  std::string bytes;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    // Relative names with forward slashes keep the fingerprint the same when the content folder
    // moves.
    f.Add(std::filesystem::relative(file, root, ec).generic_string());
    f.Add(bytes);
  }
  return fmt::format("{:016x}{:016x}", f.a.h, f.b.h);
}

bool ContentStampMatches(const std::filesystem::path& stampFile, const std::string& fingerprint) {
  if (fingerprint.empty()) return false;
  std::ifstream in(stampFile, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::getline(in, line);
  return line == kStampHeader + fingerprint;
}

void WriteContentStamp(const std::filesystem::path& stampFile, const std::string& fingerprint) {
  if (fingerprint.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(stampFile.parent_path(), ec);
  // The text goes to a neighbouring file that is renamed over the stamp, so a half-written stamp
  // does not replace a good one.
  std::filesystem::path temp = stampFile;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << kStampHeader << fingerprint << "\n";
    // Flushing here brings out a write error before the rename.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, stampFile, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace eng

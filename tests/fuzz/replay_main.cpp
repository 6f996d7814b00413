// Feeds every file of the corpus directories (or files) named on the command
// line to the fuzz target once: the corpora replayed in every test run,
// without libFuzzer.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The whole file, or "" with `error` set: a crash input that cannot be read
// must not pass as replayed, or a mistyped path would look like a fix.
std::vector<uint8_t> ReadInput(const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> bytes;
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    error = std::strerror(errno);
    return bytes;
  }
  uint8_t buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  if (std::ferror(in)) error = errno ? std::strerror(errno) : "read error";
  std::fclose(in);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int inputs = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(argv[i], ec)) {
      for (fs::recursive_directory_iterator e(argv[i], ec), end; !ec && e != end; e.increment(ec))
        if (e->is_regular_file()) files.push_back(e->path());
      if (ec) {
        std::fprintf(stderr, "%s: %s\n", argv[i], ec.message().c_str());
        return 1;
      }
    } else {
      files.push_back(argv[i]);
    }
    for (const fs::path& file : files) {
      std::string error;
      const std::vector<uint8_t> bytes = ReadInput(file, error);
      if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return 1;
      }
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++inputs;
    }
  }
  std::printf("%d inputs replayed\n", inputs);
  return inputs > 0 ? 0 : 1;
}

/*
 * Gives a test a fresh folder, made with mkdtemp under the system temp directory and resolved with
 * canonical, and removes the whole tree when destroyed. Its helpers take paths relative to that
 * root: they make folders, files with given bytes and symbolic links, and read files back. Copying
 * is deleted so that only one object removes the tree.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace klux::testing {

// A scratch directory that is removed again at the end of the test.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klux-dos-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = std::filesystem::canonical(pattern);
  }
  ~TempTree() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

  void Dir(const std::string& relative) const { std::filesystem::create_directories(root_ / relative); }
  void File(const std::string& relative, const std::string& bytes = "") const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    // Parent folders are made first so nested names work. Binary mode keeps "\r\n" byte for byte.
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  void Link(const std::string& relative, const std::string& target) const {
    std::filesystem::create_symlink(target, root_ / relative);
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path root_;
};

}  // namespace klux::testing

// Every file --render writes, on a disk that fills: each writer (Cairo,
// libpng, GDAL's drivers, SQLite, our own files) meets a file-size limit at
// a table of sizes and must fail in one line with the file's name and the
// real reason, keep the old file and its sidecars, and leave nothing behind.
// Also the PNG and its sidecars as one output: renders racing to one name,
// and a sidecar that cannot take its place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

// Every name in the session's directory but its own captures.
std::set<std::string> Names(const Session& s) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(s.Dir())) {
    const std::string name = e.path().filename().string();
    if (name != ".stdout" && name != ".stderr") names.insert(name);
  }
  return names;
}

// The design the program starts with, saved as D.CNF, over the world map.
void WriteDefaultDesign(const Session& s) {
  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
  ASSERT_EQ(s.RunKeys("<Alt>MVD.CNF<Enter><Enter>").status, 0);
  ASSERT_TRUE(fs::exists(s.Path("D.CNF")));
}

struct Output {
  std::string name;
  std::vector<std::string> sidecars;  // written beside it
  std::vector<std::string> more;      // further arguments
};

const Output kOutputs[] = {
    {"m.png", {"m.pgw", "m.png.aux.xml"}, {}},
    {"m.svg", {}, {}},
    {"m.pdf", {}, {}},
    {"m.tif", {}, {"--width", "600"}},
    {"m.gpkg", {}, {}},
    {"m.geojson", {}, {}},
};

TEST(WriterFaultsSession, AFullDiskKeepsTheOldFilesOfEveryOutput) {
  Session s;
  WriteDefaultDesign(s);
  for (const Output& o : kOutputs) {
    SCOPED_TRACE(o.name);
    std::vector<std::string> args = {"--render", "D.CNF", "--output", o.name};
    args.insert(args.end(), o.more.begin(), o.more.end());
    // The whole output, to learn its size.
    const RunResult whole = s.Run(args);
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(whole.err, "");
    const long size = long(fs::file_size(s.Path(o.name)));
    for (const std::string& sidecar : o.sidecars) ASSERT_TRUE(fs::exists(s.Path(sidecar))) << sidecar;
    // The first write, a few blocks in, half-way and the very last byte.
    for (const long limit : {0L, 1L, 3000L, size / 2, size - 1}) {
      if (limit >= size) continue;
      SCOPED_TRACE("files limited to " + std::to_string(limit) + " of " + std::to_string(size) + " bytes");
      s.WriteFile(o.name, "old");
      for (const std::string& sidecar : o.sidecars) s.WriteFile(sidecar, "old " + sidecar);
      const std::set<std::string> before = Names(s);
      const RunResult r = s.RunWithFileSizeLimit(args, limit);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "klux: " + o.name + ": File too large\n");
      EXPECT_EQ(s.ReadFile(o.name), "old");
      for (const std::string& sidecar : o.sidecars) EXPECT_EQ(s.ReadFile(sidecar), "old " + sidecar);
      EXPECT_EQ(Names(s), before);
    }
    fs::remove(s.Path(o.name));
    for (const std::string& sidecar : o.sidecars) fs::remove(s.Path(sidecar));
  }
}

// The GIS outputs with their polygons, which are written first: a limit
// that falls among them (GeoJSON's water polygon holds its first 3000
// bytes) or later keeps the old file too. (The water alone: the land's
// polygons take minutes under the sanitizers.)
TEST(WriterFaultsSession, AFullDiskKeepsTheOldFileOfTheFilledGisOutputs) {
  Session s;
  WriteDefaultDesign(s);
  for (const std::string name : {"f.gpkg", "f.geojson"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> args = {"--render", "D.CNF", "--output", name, "--water", "#c0c0ff"};
    const RunResult whole = s.Run(args);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const long size = long(fs::file_size(s.Path(name)));
    for (const long limit : {3000L, size / 2}) {
      SCOPED_TRACE("files limited to " + std::to_string(limit) + " of " + std::to_string(size) + " bytes");
      s.WriteFile(name, "old");
      const std::set<std::string> before = Names(s);
      const RunResult r = s.RunWithFileSizeLimit(args, limit);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "klux: " + name + ": File too large\n");
      EXPECT_EQ(s.ReadFile(name), "old");
      EXPECT_EQ(Names(s), before);
    }
  }
}

// The six numbers of a world file.
std::vector<double> WorldFile(const std::string& text) {
  std::vector<double> terms;
  size_t at = 0;
  while (at < text.size()) {
    size_t used = 0;
    try {
      terms.push_back(std::stod(text.substr(at), &used));
    } catch (...) {
      break;
    }
    at += used;
  }
  return terms;
}

// Renders of one name at different widths, all at once: whichever ends last,
// the picture and its world file are of the same render (the map's width in
// metres is the pixel size times the width in pixels).
TEST(WriterFaultsSession, RendersRacingToOneNameNeverMixThePictureAndItsWorldFile) {
  Session s;
  WriteDefaultDesign(s);
  ASSERT_EQ(s.Run({"--render", "D.CNF", "--output", "one.png", "--width", "100"}).status, 0);
  const std::vector<double> one = WorldFile(s.ReadFile("one.pgw"));
  ASSERT_EQ(one.size(), 6u);
  const double mapWidth = one[0] * 100;
  for (int round = 0; round < 3; ++round) {
    std::vector<pid_t> jobs;
    for (int width = 100; width < 180; width += 10) {
      const pid_t pid = fork();
      if (pid == 0) {
        if (chdir(s.Dir().c_str()) != 0) _exit(127);
        const std::string w = std::to_string(width);
        execl(KLUX_EXE, KLUX_EXE, "--render", "D.CNF", "--output", "map.png", "--width", w.c_str(), nullptr);
        _exit(127);
      }
      jobs.push_back(pid);
    }
    for (pid_t pid : jobs) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const int width = PngSize(s.ReadFile("map.png")).first;
    const std::vector<double> terms = WorldFile(s.ReadFile("map.pgw"));
    ASSERT_EQ(terms.size(), 6u);
    EXPECT_NEAR(terms[0] * width, mapWidth, mapWidth * 1e-6) << "round " << round << ": " << width << " px";
    const std::string aux = s.ReadFile("map.png.aux.xml");
    EXPECT_NE(aux.find("<SRS"), std::string::npos) << aux;
    std::set<std::string> names = Names(s);
    EXPECT_EQ(names, (std::set<std::string>{"D.CNF", "KLUX4.MAP", "one.png", "one.pgw", "one.png.aux.xml", "map.png",
                                            "map.pgw", "map.png.aux.xml"}));
  }
}

// A sidecar that cannot take its place fails the whole output: the old
// picture and the other sidecar stay.
TEST(WriterFaultsSession, ASidecarThatCannotBeReplacedKeepsTheOldPicture) {
  Session s;
  WriteDefaultDesign(s);
  s.WriteFile("m.png", "old");
  s.WriteFile("m.png.aux.xml", "old aux");
  fs::create_directory(s.Path("m.pgw"));
  const std::set<std::string> before = Names(s);
  const RunResult r = s.Run({"--render", "D.CNF", "--output", "m.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "klux: m.pgw: Is a directory\n");
  EXPECT_EQ(s.ReadFile("m.png"), "old");
  EXPECT_EQ(s.ReadFile("m.png.aux.xml"), "old aux");
  EXPECT_TRUE(fs::is_directory(s.Path("m.pgw")));
  EXPECT_EQ(Names(s), before);
}

// An output name that is a symbolic link is written through: the file it
// points to is replaced (or made, for a link to nothing yet), and the link
// stays a link. The sidecars go beside the name given, where GIS tools look.
TEST(WriterFaultsSession, ASymbolicLinkIsWrittenThrough) {
  Session s;
  WriteDefaultDesign(s);
  fs::create_directory(s.Path("maps"));
  s.WriteFile("maps/real.png", "old");
  fs::create_symlink("maps/real.png", s.Path("m.png"));
  fs::create_symlink("maps/new.svg", s.Path("m.svg"));
  for (const char* output : {"m.png", "m.svg"}) {
    const RunResult r = s.Run({"--render", "D.CNF", "--output", output, "--width", "200"});
    ASSERT_EQ(r.status, 0) << output << r.err;
    EXPECT_TRUE(fs::is_symlink(s.Path(output))) << output;
  }
  EXPECT_EQ(PngSize(s.ReadFile("maps/real.png")), std::make_pair(200, 144));
  EXPECT_EQ(s.ReadFile("maps/new.svg").substr(0, 5), "<?xml");
  EXPECT_TRUE(fs::exists(s.Path("m.pgw")));
  EXPECT_TRUE(fs::exists(s.Path("m.png.aux.xml")));
  std::set<std::string> maps;
  for (const auto& e : fs::directory_iterator(s.Path("maps"))) maps.insert(e.path().filename().string());
  EXPECT_EQ(maps, (std::set<std::string>{"real.png", "new.svg"}));
}

}  // namespace
}  // namespace klux::testing

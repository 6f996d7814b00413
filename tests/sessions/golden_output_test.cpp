// Checksums of what whole runs leave behind, for every projection and every
// kind of display: the screen pixels (decoded, so the picture file's own
// encoding is free), the text cells, the report, and every output file byte
// for byte. Work on speed or structure must leave all of them as they are.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "png_pixels.h"
#include "projection/projection_list.h"
#include "projection/projection_record.h"
#include "session.h"

namespace klux::testing {
namespace {

// Holds whole runs of the program to recorded checksums: each test starts a fresh Session, copies
// in the world map, drives the program with a key script and then compares one Fingerprint string
// against a table entry. Fingerprint turns each named screenshot into its size and a CRC-32 of its
// decoded RGB pixels, and each named file into its byte count and CRC-32, one text line each in
// the order the lists give. Report files lose their date span before hashing. One test checks that
// each menu position has a table entry, one replays every projection writing every output, and one
// replays the default job on each display kind.
uint32_t Crc(const void* data, size_t size) {
  // crc32(0, nullptr, 0) yields zlib's starting CRC value, so each call hashes its buffer on its
  // own with no state carried between calls.
  return uint32_t(crc32(crc32(0, nullptr, 0), static_cast<const Bytef*>(data), uInt(size)));
}

// Every test needs the map in the session folder before the program runs; with default options
// copy_file throws if the target already exists, so it is called once per fresh Session.
void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

// One checksum per picture, cell dump and output file, named.
std::string Fingerprint(const Session& s, const std::vector<std::string>& shots,
                        const std::vector<std::string>& files) {
  std::string out;
  // Each line is formatted here first; 96 bytes holds the names used below, for example
  // "report2.txt 3162 B13EE130\n" needs 27.
  char line[96];
  for (const std::string& shot : shots) {
    // Width and height are printed beside the pixel CRC, so a resized screen shows up in the line
    // even when its pixel hash is the only other clue.
    const RgbImage img = ReadPng(s.Path(shot).string());
    std::snprintf(line, sizeof line, "%s %dx%d %08X\n", shot.c_str(), img.width, img.height,
                  Crc(img.rgb.data(), img.rgb.size()));
    out += line;
  }
  for (const std::string& name : files) {
    // A missing file yields its own line rather than failing, so the mismatch appears in the
    // compared strings together with every other output.
    if (!std::filesystem::exists(s.Path(name))) {
      out += name + " absent\n";
      continue;
    }
    // The size printed below is taken after the date span is removed, so recorded sizes such as
    // 3081 are of the trimmed text.
    std::string bytes = s.ReadFile(name);
    // The report's date and time line is the one thing that may differ.
    if (name.rfind("report", 0) == 0) {
      // The span runs from " Date: " up to but not including the newline, so the line break stays
      // and the remaining line count is unchanged.
      const size_t date = bytes.find(" Date: ");
      const size_t lineEnd = bytes.find('\n', date);
      // With no marker, date is npos and find from npos also returns npos, so the text is hashed
      // untouched.
      if (date != std::string::npos && lineEnd != std::string::npos) bytes.erase(date, lineEnd - date);
    }
    std::snprintf(line, sizeof line, "%s %zu %08X\n", name.c_str(), bytes.size(), Crc(bytes.data(), bytes.size()));
    out += line;
  }
  // Shots come first, then files, each in list order; the recorded strings depend on that order.
  return out;
}

// Every output a Run can write: the text files together, each picture alone.
constexpr const char* kAllOutputs =
    "<Alt>IA<Enter>MAP.TXT<Enter><Enter>"
    "<Alt>IA<Down><Enter>INNER.TXT<Enter>OUTER.TXT<Enter><Enter>"
    "<Alt>R<Enter>"
    "<Alt>ICMAP.PIC<Enter><Enter><Alt>R<Enter>"
    "<Alt>IGMAP.CGM<Enter><Enter><Alt>R<Enter>";
// Order here fixes the order of file lines in every kProjections entry; the screenshots are hashed
// separately and are not listed.
const std::vector<std::string> kOutputFiles = {"MAP.TXT", "INNER.TXT", "OUTER.TXT", "MAP.PIC",
                                               "MAP.CGM", "SHOT.PCX",  "run.txt",   "report1.txt",
                                               "report2.txt", "small.txt"};

// One recorded expectation for one projection, selected by where it sits in the menu.
struct Golden {
  int position;  // in the Projection menu
  // The exact text Fingerprint must return, one newline-terminated line per picture and file.
  const char* fingerprint;
};

// Recorded from the program before its projections, picture writing and
// per-point work were rebuilt.
const Golden kProjections[] = {
    {1,
         "run.png 640x480 1F9FF487\n"
         "small.png 640x480 4E83E260\n"
         "MAP.TXT 2771160 7B78B2BB\n"
         "INNER.TXT 3780 3D88BAFE\n"
         "OUTER.TXT 840 CD279343\n"
         "MAP.PIC 616950 25BADE44\n"
         "MAP.CGM 598972 2B13EF3E\n"
         "SHOT.PCX 67879 B0CACB21\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 DF829AE5\n"
         "report2.txt 3162 06724AA5\n"
         "small.txt 2754 06671EE1\n"},
    {2,
         "run.png 640x480 7212A06C\n"
         "small.png 640x480 B0513892\n"
         "MAP.TXT 2792811 630E1657\n"
         "INNER.TXT 2982 6D3F859A\n"
         "OUTER.TXT 756 BEA088FC\n"
         "MAP.PIC 621138 7F918AF3\n"
         "MAP.CGM 602994 3A50FAF7\n"
         "SHOT.PCX 61499 6426BD32\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 38AB0D7C\n"
         "report2.txt 3162 B13EE130\n"
         "small.txt 2754 06671EE1\n"},
    {3,
         "run.png 640x480 DDA26153\n"
         "small.png 640x480 EC9001B3\n"
         "MAP.TXT 2792811 CF50006C\n"
         "INNER.TXT 2982 4FC34303\n"
         "OUTER.TXT 2436 3419F3FC\n"
         "MAP.PIC 621538 F4246FF1\n"
         "MAP.CGM 603386 38D0BC65\n"
         "SHOT.PCX 41889 23F32230\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 DAC13256\n"
         "report2.txt 3162 100777C0\n"
         "small.txt 2754 06671EE1\n"},
    {4,
         "run.png 640x480 E7165FCB\n"
         "small.png 640x480 BED7383F\n"
         "MAP.TXT 2760030 9BA36AAE\n"
         "INNER.TXT 2583 11B09836\n"
         "OUTER.TXT 2394 E5DCC4EB\n"
         "MAP.PIC 613594 301E7064\n"
         "MAP.CGM 595570 02632A5A\n"
         "SHOT.PCX 38933 BD51EAC0\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 D0BCAED9\n"
         "report2.txt 3162 1775F02C\n"
         "small.txt 2754 06671EE1\n"},
    {5,
         "run.png 640x480 C030FCC0\n"
         "small.png 640x480 5D64944F\n"
         "MAP.TXT 2792811 78F908CD\n"
         "INNER.TXT 2982 43715679\n"
         "OUTER.TXT 2436 7FA52B52\n"
         "MAP.PIC 621538 B5DEC3E4\n"
         "MAP.CGM 603386 6BA2EE0D\n"
         "SHOT.PCX 45579 AEE13512\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 811F0031\n"
         "report2.txt 3162 DE294FC2\n"
         "small.txt 2754 06671EE1\n"},
    {6,
         "run.png 640x480 B68782D0\n"
         "small.png 640x480 267301B6\n"
         "MAP.TXT 2792790 8D664127\n"
         "INNER.TXT 1218 DB5B19AE\n"
         "OUTER.TXT 2541 91BA8819\n"
         "MAP.PIC 286034 250D8910\n"
         "MAP.CGM 278094 62B1D13D\n"
         "SHOT.PCX 55223 F34850C1\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 094E6357\n"
         "report2.txt 3162 33A87FA6\n"
         "small.txt 2754 06671EE1\n"},
    {7,
         "run.png 640x480 04DE3789\n"
         "small.png 640x480 AFFBE975\n"
         "MAP.TXT 2792790 B934D967\n"
         "INNER.TXT 1680 4820B78D\n"
         "OUTER.TXT 2541 91BA8819\n"
         "MAP.PIC 513572 2554F575\n"
         "MAP.CGM 499588 7A674E5E\n"
         "SHOT.PCX 60123 9796703C\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 D07D49B0\n"
         "report2.txt 3162 7E7C9BC2\n"
         "small.txt 2754 06671EE1\n"},
    {8,
         "run.png 640x480 8BCD6AE3\n"
         "small.png 640x480 4C94FFF9\n"
         "MAP.TXT 2792790 A81F2B1D\n"
         "INNER.TXT 1680 65BB26B2\n"
         "OUTER.TXT 2541 91BA8819\n"
         "MAP.PIC 513572 13E5D95E\n"
         "MAP.CGM 499588 5CFBABFA\n"
         "SHOT.PCX 61001 A35BEC77\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 EA6F68F8\n"
         "report2.txt 3162 16EFEAA4\n"
         "small.txt 2754 06671EE1\n"},
    {9,
         "run.png 640x480 DEBDD213\n"
         "small.png 640x480 B85AB2F5\n"
         "MAP.TXT 2792790 F235390C\n"
         "INNER.TXT 1554 6AD5F0A7\n"
         "OUTER.TXT 2541 91BA8819\n"
         "MAP.PIC 466774 089E25BF\n"
         "MAP.CGM 453928 A687C993\n"
         "SHOT.PCX 59297 88258A2C\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 EAF95B6F\n"
         "report2.txt 3162 91171425\n"
         "small.txt 2754 06671EE1\n"},
    {10,
         "run.png 640x480 BEE05D3D\n"
         "small.png 640x480 C7C0FE7E\n"
         "MAP.TXT 2792811 EA055E2A\n"
         "INNER.TXT 3318 4C0A3ED6\n"
         "OUTER.TXT 2541 91BA8819\n"
         "MAP.PIC 621870 F4CE83AA\n"
         "MAP.CGM 603734 E1D229D1\n"
         "SHOT.PCX 42296 C7BDB5AF\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 FB6B3E9A\n"
         "report2.txt 3162 4838399C\n"
         "small.txt 2754 06671EE1\n"},
    {11,
         "run.png 640x480 5A61349A\n"
         "small.png 640x480 5852063E\n"
         "MAP.TXT 2792811 DE2D2FEA\n"
         "INNER.TXT 3318 A7C058F1\n"
         "OUTER.TXT 2541 91BA8819\n"
         "MAP.PIC 621870 C33C67C1\n"
         "MAP.CGM 603734 A609EC41\n"
         "SHOT.PCX 51568 9EBE942E\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 ECC8263B\n"
         "report2.txt 3162 184499AB\n"
         "small.txt 2754 06671EE1\n"},
    {12,
         "run.png 640x480 EAE02C96\n"
         "small.png 640x480 569E208A\n"
         "MAP.TXT 2792811 880A4FD1\n"
         "INNER.TXT 2982 351F3C5E\n"
         "OUTER.TXT 2520 4CC80C67\n"
         "MAP.PIC 621558 4F0C7975\n"
         "MAP.CGM 603414 BCCF72D6\n"
         "SHOT.PCX 47005 D08DD6A7\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 C9C0E13A\n"
         "report2.txt 3162 76F05A20\n"
         "small.txt 2754 06671EE1\n"},
    {13,
         "run.png 640x480 71B7CCF3\n"
         "small.png 640x480 9B9AA7A9\n"
         "MAP.TXT 2792811 937B0124\n"
         "INNER.TXT 2982 84350A35\n"
         "OUTER.TXT 1512 2306591B\n"
         "MAP.PIC 621318 FBB04DB1\n"
         "MAP.CGM 603174 60A0B54C\n"
         "SHOT.PCX 48863 3DEB2623\n"
         "run.txt 2754 06671EE1\n"
         "report1.txt 3081 C796653B\n"
         "report2.txt 3163 9DEE3B97\n"
         "small.txt 2754 06671EE1\n"},
};

// A projection added to the menu has no fingerprint here until one is
// recorded from its checked outputs; the whole-output check would pass it by.
TEST(GoldenOutput, EveryMenuPositionHasAFingerprint) {
  // Positions are 1-based to match the Golden entries, so the list index below is position minus
  // one.
  const auto projections = ProjectionList();
  for (size_t position = 1; position <= projections.size(); ++position) {
    // A linear search is enough for the table's size; it only checks presence, so a repeated
    // position in the table would not be reported here.
    const bool recorded = std::any_of(std::begin(kProjections), std::end(kProjections),
                                      [&](const Golden& g) { return g.position == int(position); });
    // The message names the projection's Title so the missing entry can be found without counting
    // menu items.
    EXPECT_TRUE(recorded) << "projection at menu position " << position << " (" << projections[position - 1]->Title
                          << ") has no entry in kProjections: record its fingerprint once its outputs are checked";
  }
}

// Each entry replays the same script in a new Session, so files from one projection never carry
// into the next one's fingerprint.
TEST(GoldenOutput, EveryProjectionWithEveryOutput) {
  for (const Golden& g : kProjections) {
    Session s;
    CopyWorldMap(s);
    // The script picks the projection, writes the text and picture outputs, runs and captures the
    // screen and cells, exports SHOT.PCX, captures both report pages, then runs again after moving
    // down one item and captures small.png and small.txt.
    const std::string keys = ChooseProjection(g.position) + kAllOutputs +
                             "<Alt>R<Enter><Shot run.png><Cells run.txt>"
                             "<Alt>IXSHOT.PCX<Enter><Enter>"
                             "<Alt>IR<Cells report1.txt><PgDn><Cells report2.txt><Esc>"
                             "<Alt>R<Down><Enter><Shot small.png><Cells small.txt>";
    const RunResult r = s.RunKeys(keys);
    // ASSERT ends the whole test at the first failing run, so projections later in the table are
    // not checked until that one exits with status 0.
    ASSERT_EQ(r.status, 0) << r.err;
    // Comparing whole strings makes gtest print both fingerprints, showing which outputs changed.
    EXPECT_EQ(Fingerprint(s, {"run.png", "small.png"}, kOutputFiles), g.fingerprint)
        << "projection at menu position " << g.position;
  }
}

// One display case: extra command-line arguments, the KLUX_DISPLAY value and the expected
// fingerprint.
struct DisplayGolden {
  // Appended after the keys option; an empty list leaves the display choice to the environment
  // value alone.
  std::vector<std::string> args;
  const char* display;
  const char* fingerprint;
};

// The default job on each kind of display, with a picture taken while the
// status line counts the records. (EGA64 as it draws colours 0-3 from the
// palette entries.)
const DisplayGolden kDisplays[] = {
    {{"vga"}, "",
         "part.png 640x480 D535ED73\n"
         "run.png 640x480 1F9FF487\n"
         "part.txt 2754 06671EE1\n"
         "run.txt 2754 06671EE1\n"},
    {{"ega"}, "",
         "part.png 640x350 37A74108\n"
         "run.png 640x350 21276801\n"
         "part.txt 2025 693E9199\n"
         "run.txt 2025 693E9199\n"},
    {{"ega64"}, "",
         "part.png 640x350 8D6E407D\n"
         "run.png 640x350 8B9257D2\n"
         "part.txt 2025 693E9199\n"
         "run.txt 2025 693E9199\n"},
    {{"egamono"}, "",
         "part.png 640x350 858532D1\n"
         "run.png 640x350 B5C7438D\n"
         "part.txt 2025 693E9199\n"
         "run.txt 2025 693E9199\n"},
    {{"mcga"}, "",
         "part.png 640x200 C3436B1C\n"
         "run.png 640x200 1FD54A5A\n"
         "part.txt 2025 693E9199\n"
         "run.txt 2025 693E9199\n"},
    {{"cga"}, "",
         "part.png 640x200 C3436B1C\n"
         "run.png 640x200 1FD54A5A\n"
         "part.txt 2025 693E9199\n"
         "run.txt 2025 693E9199\n"},
    {{}, "128,1,0,0",
         "part.png 720x348 7F62B86D\n"
         "run.png 720x348 0764D40D\n"
         "part.txt 3913 E806A35F\n"
         "run.txt 3913 E806A35F\n"},
};

TEST(GoldenOutput, DefaultRunOnEveryDisplay) {
  // Each case gets its own Session and map copy, so outputs from one display do not leak into the
  // next.
  for (const DisplayGolden& g : kDisplays) {
    Session s;
    CopyWorldMap(s);
    // Two captures per run: part.* is taken during the first run, run.* after the second run
    // finishes.
    std::vector<std::string> args = {"--headless", "--keys",
                                     "<Alt>R<Enter><!Esc 150><Shot part.png><Cells part.txt>"
                                     "<Alt>R<Enter><Shot run.png><Cells run.txt>"};
    // Display arguments go after the keys script so every case shares the same leading options.
    args.insert(args.end(), g.args.begin(), g.args.end());
    // The environment variable is passed on every run, with the case's own value, even when that
    // value is empty.
    const RunResult r = s.Run(args, 120, {{"KLUX_DISPLAY", g.display}});
    ASSERT_EQ(r.status, 0) << r.err;
    // The failure message names the case by its first argument, or by the environment value when
    // there are no arguments.
    EXPECT_EQ(Fingerprint(s, {"part.png", "run.png"}, {"part.txt", "run.txt"}), g.fingerprint)
        << (g.args.empty() ? g.display : g.args[0]);
  }
}

}  // namespace
}  // namespace klux::testing

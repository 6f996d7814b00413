// Typed file names as the file name dialogs take them: expansion against
// the disk, completion of what was typed, and the reasons a name is refused.
#include "filesel/dos_file_names.h"

#include <gtest/gtest.h>

#include <random>

#include "designfile/design_file_operations.h"
#include "mapdata/boundary_readers.h"
#include "model/dialog_layout.h"
#include "model/map_design.h"
#include "platform/ascii.h"
#include "platform/dos/dos_system.h"
#include "support/scratch_dir.h"

namespace klux::testing {
namespace {

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

// Drive C: holds MAPS\COAST.MAP, MAPS\OLD\ and README; drive D: is empty.
// The current directory of C: is C:\MAPS unless a test changes it.
class FileSpecTest : public ::testing::Test {
 protected:
  FileSpecTest() {
    c_.MakeDir("MAPS/OLD");
    c_.File("MAPS/COAST.MAP", "x");
    c_.File("README", "x");
  }
  ScratchDir c_, d_;
  HostOptions options_ = DriveOptions(&d_);
  DosSystem dos_{options_, c_.Root().string(), DosSettings{}};
};

struct ExpandCase {
  const char* spec;
  const char* defaultExtension;
  const char* full;  // checked when the code is not -1
  int code;
};

TEST_F(FileSpecTest, ExpandsAgainstTheDisk) {
  ASSERT_EQ(dos_.ChangeDirectory("C:\\MAPS"), 0);
  const ExpandCase cases[] = {
      // Relative names start in the current directory of their drive.
      {"COAST.MAP", "", "C:\\MAPS\\COAST.MAP", 0},
      {"coast.map", "", "C:\\MAPS\\COAST.MAP", 0},
      {"C:COAST.MAP", "", "C:\\MAPS\\COAST.MAP", 0},
      {"\\README", "", "C:\\README.", 0},
      {"C:/MAPS/COAST.MAP", "", "C:\\MAPS\\COAST.MAP", 0},
      // The file itself need not exist; its directory must.
      {"C:\\MAPS\\NEW.PIC", "", "C:\\MAPS\\NEW.PIC", 0},
      {"C:\\NOWHERE\\NEW.PIC", "", "C:\\NOWHERE\\NEW.PIC", 2},
      // "." and "..".
      {"..\\README", "", "C:\\README.", 0},
      {"C:\\MAPS\\.\\OLD\\..\\COAST.MAP", "", "C:\\MAPS\\COAST.MAP", 0},
      {"C:\\MAPS\\..", "", "C:\\*.*", 0},
      {"C:\\MAPS\\.", "", "C:\\MAPS\\*.*", 0},
      // Directories, named or ending in "\".
      {"C:\\MAPS", "", "C:\\MAPS\\*.*", 0},
      {"C:\\MAPS\\OLD\\", "", "C:\\MAPS\\OLD\\*.*", 0},
      {"C:\\", "", "C:\\*.*", 0},
      {"C:\\GONE\\", "", "C:\\GONE\\*.*", 2},
      // Default extension: its "." dropped, cut to 3, upper case.
      {"C:\\MAPS\\WORLD", ".cnfx", "C:\\MAPS\\WORLD.CNF", 0},
      {"C:\\MAPS\\WORLD", "", "C:\\MAPS\\WORLD.", 0},
      // Parts cut to 8.3.
      {"C:\\MAPS\\LONGERNAME.MAPX", "", "C:\\MAPS\\LONGERNA.MAP", 0},
      {"C:\\MAPSXXXXX\\A.B", "", "C:\\MAPSXXXX\\A.B", 2},
      // Other drives.
      {"D:A.PIC", "", "D:\\A.PIC", 0},
      {"Q:\\A.PIC", "", "Q:\\A.PIC", 1},
      {"Q:NAME", "PIC", "Q:\\NAME.PIC", 1},
      // Accented letters of code page 437 are names like any other.
      {"C:\\\x80\xA4.MAP", "", "C:\\\x80\xA4.MAP", 0},
  };
  for (const ExpandCase& c : cases) {
    const ExpandedFileSpec r = ExpandFileSpec(dos_, c.spec, c.defaultExtension);
    EXPECT_EQ(r.Code, c.code) << c.spec;
    EXPECT_EQ(r.Full, c.full) << c.spec;
  }
}

TEST_F(FileSpecTest, RefusesNamesDosRefuses) {
  const char* refused[] = {
      "",           "C:\\A B.MAP", "C:\\A+B.MAP", "C:\\A,B",      "C:\\[A]",  "C:\\A|B", "C:\\A;B",
      "C:\\A<B",    "C:\\A=B",     "C:\\A>B",     "C:\\\"A\"",   "C:\\\x7F", "C:\\\x9C", "C:\\\xA6",
      "C:\\\xFF",   "C:\\\t",      "CC:\\A.MAP",  "C:\\A:B",     "C::A",     "C:\\\\A",  "\\..\\A.MAP",
      "C:\\..",     "C:\\.PROFILE", "C:\\A.B.C",   "C:\\A.B.",    ":A",
  };
  for (const char* spec : refused) EXPECT_EQ(ExpandFileSpec(dos_, spec, "").Code, kSpecNotValid) << spec;
  // A typed name ends at a character 0.
  EXPECT_EQ(ExpandFileSpec(dos_, std::string_view("\0A", 2), "").Code, kSpecNotValid);
  EXPECT_EQ(ExpandFileSpec(dos_, std::string_view("C:\\README\0+", 11), "").Full, "C:\\README.");
}

TEST_F(FileSpecTest, SurvivesAnyBytes) {
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string spec(size_t(random() % 24), ' ');
    for (char& ch : spec) ch = "AB.:\\/.*?\x80\xFF "[random() % 12];
    const ExpandedFileSpec r = ExpandFileSpec(dos_, spec, "MAP");
    EXPECT_GE(r.Code, -1);
    EXPECT_LE(r.Code, 2);
    (void)FileNameProblem(dos_, spec, Mode::Pic);
  }
}

TEST(CompleteFileName, PutsTheDriveInFront) {
  const std::pair<const char*, const char*> cases[] = {
      {"A:COAST.MAP", "A:\\COAST.MAP"},
      {"A:", "A:\\"},
      {"A:\\COAST.MAP", "A:\\COAST.MAP"},
      // Without a drive the name goes to the current drive's root.
      {"MAP.CGM", "C:\\MAP.CGM"},
      {"..\\MAPS\\COAST.MAP", "C:\\..\\MAPS\\COAST.MAP"},
      {"\\MAPS\\COAST.MAP", "C:\\MAPS\\COAST.MAP"},
      {"", "C:\\"},
      // A colon elsewhere is left for the check to refuse.
      {"AB:C", "AB:C"},
  };
  for (const auto& [typed, completed] : cases) EXPECT_EQ(CompleteFileName(typed, 'C'), completed) << typed;
  const std::string longName(47, 'A');
  EXPECT_EQ(CompleteFileName(longName, 'C').size(), 48u);
}

TEST_F(FileSpecTest, NamesTheProblemOfAName) {
  const std::tuple<const char*, Mode, const char*> cases[] = {
      {"C:\\MAPS\\WORLD.PIC", Mode::Pic, ""},
      {"C:\\MAPS\\WORLD", Mode::Pic, "FILENAME EXTENSION MUST BE PIC!"},
      {"C:\\MAPS\\WORLDMAP1.PIC", Mode::Pic, "FILENAME IS TOO LONG!"},
      {"C:\\MAPS\\WORLD.PICT", Mode::Pic, "FILENAME EXTENSION IS TOO LONG!"},
      {"C:\\MAPS\\WORLD.CGM", Mode::Pic, "FILENAME EXTENSION MUST BE PIC!"},
      {"C:\\MAPS\\WORLD.CNF", Mode::Cnf, ""},
      {"C:\\MAPS\\WORLD.PCX", Mode::Pcx, ""},
      {"C:\\MAPS\\WORLD.CGM", Mode::Cgm, ""},
      {"C:\\MAPS\\WORLDMAPS", Mode::FileOut, "FILENAME IS TOO LONG!"},
      {"C:\\MAPS\\WORLDMAP", Mode::FileOut, ""},
      {"C:\\MAPS\\WORLD.", Mode::FileOut, ""},
      // Only a directory: the extension message comes first where one is asked.
      {"C:\\MAPS\\", Mode::FileOut, "YOU FORGOT THE FILENAME!"},
      {"C:\\", Mode::Pic, "FILENAME EXTENSION MUST BE PIC!"},
      {"C:\\MAPS\\A B.PIC", Mode::Pic, "FILE SPECIFICATION IS NOT VALID!"},
      {"C:\\..\\MAPS\\COAST.MAP", Mode::FileIn, "FILE SPECIFICATION IS NOT VALID!"},
      {"Q:\\COAST.MAP", Mode::FileIn, "DISK DRIVE DOES NOT EXIST!"},
      {"C:\\NOWHERE\\COAST.MAP", Mode::FileIn, "SUBDIRECTORY DOES NOT EXIST!"},
  };
  for (const auto& [name, mode, problem] : cases) EXPECT_EQ(FileNameProblem(dos_, name, mode), problem) << name;
}

TEST(BoundaryFileExtension, ByTheLastThreeCharacters) {
  for (const char* name : {"A.PKD", "A.PKV", "A.DAT", "A.GRF", "A.GRV", "A.PNT", "A.ALL", "A.CCI", "A.MAP", "A.BIN",
                           "A.MPS", "A.MP1", "A.PRN", "C:\\x.map", "C:\\BITMAP"})
    EXPECT_TRUE(HasBoundaryFileExtension(name)) << name;
  for (const char* name : {"A.TXT", "A.MA", "", "AP", "A.MAP1", "A.CNF"})
    EXPECT_FALSE(HasBoundaryFileExtension(name)) << name;
}

// A reader whose extension the input dialog refuses can never be given a file.
TEST_F(FileSpecTest, TheInputDialogTakesEveryReadersExtension) {
  for (const BoundaryReaderRecord* r : BoundaryReaders()) {
    std::vector<std::string> extensions(r->Extensions.begin(), r->Extensions.end());
    extensions.emplace_back(r->DialogExtension);
    // A library's extensions as DOS names carry them: cut to three letters,
    // where no record before it names them.
    if (r->LibraryExtensions)
      for (const std::string& e : r->LibraryExtensions())
        if (&ReaderFor("X." + e.substr(0, 3)) == r) extensions.push_back(e.substr(0, 3));
    int named = 0;
    for (const std::string& e : extensions) {
      if (e.empty()) continue;
      ++named;
      for (const std::string& name : {"C:\\MAPS\\X." + std::string(e), "C:\\MAPS\\x." + LowerCase(e)}) {
        EXPECT_EQ(FileNameProblem(dos_, name, Mode::FileIn), "") << r->Name << " " << name;
        EXPECT_TRUE(HasBoundaryFileExtension(name + "  ")) << r->Name << " " << name;
        EXPECT_EQ(&ReaderFor(name), r) << r->Name << " " << name;
      }
    }
    EXPECT_GT(named, 0) << r->Name << " names no extension the dialog takes";
  }
}

TEST(BoundaryFileExtension, GisFormatsReadThroughGdal) {
  // The extensions GDAL's vector drivers name, such as GPX and FlatGeobuf,
  // but not those of drivers that reach out (LIBKML's KMZ, a VRT).
  for (const char* name : {"A.SHP", "C:\\ROUTE~1.GEO", "A.JSO", "A.GPK", "a.kml", "A.GML", "A.GPX", "A.FGB", "A.DBF"})
    EXPECT_TRUE(HasBoundaryFileExtension(name)) << name;
  for (const char* name : {"A.SHX", "A.PRJ", "A.JSN", "A.KMZ", "A.VRT", "A.TXT"})
    EXPECT_FALSE(HasBoundaryFileExtension(name)) << name;
}

}  // namespace
}  // namespace klux::testing

namespace klux::testing {
namespace {

// GIS files by their long names: C:\MAPS holds naturalearth_countries.shp,
// nc.gpkg, Route.GeoJSON and notes about.txt.
class LongNameTest : public ::testing::Test {
 protected:
  LongNameTest() {
    for (const char* name : {"MAPS/naturalearth_countries.shp", "MAPS/nc.gpkg", "MAPS/Route.GeoJSON",
                             "MAPS/notes about.txt", "MAPS/SHORT.SHP"})
      c_.File(name, "x");
  }
  std::string AliasIn(const std::string& dosDirectory, const std::string& hostName) {
    std::vector<DosDirEntry> entries;
    EXPECT_EQ(dos_.FindFiles(dosDirectory + "*.*", 0, entries), 0);
    for (const DosDirEntry& e : entries)
      if (e.hostName == hostName) return dosDirectory + e.name;
    return {};
  }
  ScratchDir c_;
  DosSystem dos_{HostOptions{}, c_.Root().string(), DosSettings{}};
};

TEST_F(LongNameTest, TypedLongGisNamesGoInUnderTheirAliases) {
  struct Case {
    const char* typed;
    const char* host;  // "" when the name is not taken
  } cases[] = {
      {"C:\\MAPS\\NATURALEARTH_COUNTRIES.SHP", "naturalearth_countries.shp"},
      {"C:\\MAPS\\naturalearth_countries.shp", "naturalearth_countries.shp"},
      {"C:\\MAPS\\NC.GPKG", "nc.gpkg"},
      {"C:\\MAPS\\ROUTE.GEOJSON", "Route.GeoJSON"},
      {"C:\\MAPS\\NC.GPKGX", ""},           // no such file
      {"C:\\MAPS\\NOTES ABOUT.TXT", ""},    // not a GIS file
      {"C:\\MAPS\\*.GPKG", ""},
      {"C:\\MAPS\\..\\..\\NC.GPKG", ""},
  };
  for (const Case& c : cases) {
    const LongGisName found = FindLongGisName(dos_, c.typed);
    if (*c.host) {
      EXPECT_EQ(found.DosName, AliasIn("C:\\MAPS\\", c.host)) << c.typed;
      EXPECT_EQ(found.HostName, std::string("C:\\MAPS\\") + c.host) << c.typed;
    } else {
      EXPECT_EQ(found.DosName, "") << c.typed;
    }
  }
  // A short name is its own host name: nothing to keep.
  EXPECT_EQ(FindLongGisName(dos_, "C:\\MAPS\\short.shp").HostName, "");
  EXPECT_EQ(HostNameToKeep(dos_, "C:\\MAPS\\SHORT.SHP"), "");
  EXPECT_EQ(HostNameToKeep(dos_, AliasIn("C:\\MAPS\\", "nc.gpkg")), "C:\\MAPS\\nc.gpkg");
}

// A long name goes in under its alias, whose extension is the long one cut
// to three letters: that must be an extension the dialog takes too.
TEST_F(LongNameTest, EveryReadersHostExtensionGoesInUnderAnAliasTheDialogTakes) {
  for (const BoundaryReaderRecord* r : BoundaryReaders()) {
    std::vector<std::string> hostExtensions(r->HostExtensions.begin(), r->HostExtensions.end());
    if (r->LibraryExtensions)
      for (const std::string& e : r->LibraryExtensions())
        if (&ReaderFor("X." + e.substr(0, 3)) == r) hostExtensions.push_back(e);
    for (const std::string& e : hostExtensions) {
      if (e.empty()) continue;
      const std::string host = "a long name." + LowerCase(e);
      c_.File("MAPS/" + host, "x");
      const LongGisName found = FindLongGisName(dos_, "C:\\MAPS\\" + host);
      EXPECT_EQ(found.HostName, "C:\\MAPS\\" + host) << r->Name;
      EXPECT_TRUE(HasBoundaryFileExtension(found.DosName)) << r->Name << " " << found.DosName;
      EXPECT_EQ(&ReaderFor(found.DosName), r) << r->Name << " " << found.DosName;
    }
  }
}

TEST_F(LongNameTest, AMissingNameCutTo83NamesTheAliasToType) {
  EXPECT_EQ(AliasOfCutGisName(dos_, "C:\\MAPS\\NC.GPK"), AliasIn("C:\\MAPS\\", "nc.gpkg").substr(8));
  EXPECT_EQ(AliasOfCutGisName(dos_, "C:\\MAPS\\ROUTE.GEO"), AliasIn("C:\\MAPS\\", "Route.GeoJSON").substr(8));
  EXPECT_EQ(AliasOfCutGisName(dos_, "C:\\MAPS\\NC.SHP"), "");
  EXPECT_EQ(AliasOfCutGisName(dos_, "C:\\MAPS\\NOTES.TXT"), "");
  EXPECT_EQ(AliasOfCutGisName(dos_, "C:\\NOSUCH\\NC.GPK"), "");
}

TEST_F(LongNameTest, RecalledDesignFindsItsFilesByHostName) {
  MapDesign d;
  d.InputFiles[1].Name = "C:\\MAPS\\NA0000~1.SHP";  // an alias of another day
  d.InputFiles[1].HostName = "C:\\MAPS\\naturalearth_countries.shp";
  d.InputFiles[2].Name = "C:\\MAPS\\GONE~1.SHP";
  d.InputFiles[2].HostName = "C:\\MAPS\\gone for good.shp";
  d.InputFiles[3].Name = "C:\\MAPS\\SHORT.SHP";
  // Saved before designs kept host names, under the first build's alias.
  d.InputFiles[4].Name = "C:\\MAPS\\NATURA~1.SHP";
  FindFilesByHostName(dos_, d);
  EXPECT_EQ(d.InputFiles[1].Name, AliasIn("C:\\MAPS\\", "naturalearth_countries.shp"));
  EXPECT_EQ(d.InputFiles[2].Name, "C:\\MAPS\\GONE~1.SHP");
  EXPECT_EQ(d.InputFiles[3].Name, "C:\\MAPS\\SHORT.SHP");
  EXPECT_EQ(d.InputFiles[3].HostName, "");
  EXPECT_EQ(d.InputFiles[4].Name, AliasIn("C:\\MAPS\\", "naturalearth_countries.shp"));
  EXPECT_EQ(d.InputFiles[4].HostName, "C:\\MAPS\\naturalearth_countries.shp");
}

TEST(CutInMiddle, KeepsBothEnds) {
  EXPECT_EQ(CutInMiddle("short.shp", 20), "short.shp");
  EXPECT_EQ(CutInMiddle("abcdefghijklmnopqrstuvwxyz", 11), "abcd...wxyz");
  EXPECT_EQ(CutInMiddle("abcdefghijklmnopqrstuvwxyz", 12), "abcde...wxyz");
  EXPECT_EQ(CutInMiddle("abcdefghijklmnopqrstuvwxyz", 12).size(), 12u);
}

}  // namespace
}  // namespace klux::testing

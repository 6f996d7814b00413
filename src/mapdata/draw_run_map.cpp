// Run's map in the interactive program: its events as status lines, Esc and error windows.
#include "mapdata/draw_run_map.h"

#include <algorithm>

#include "mapdata/screen_fills.h"
#include "model/dialog_layout.h"
#include "output/run_outputs.h"
#include "output/screen_sink.h"
#include "platform/changing_text.h"
#include "platform/cp437.h"
#include "platform/dos/dos_errors.h"
#include "platform/keys.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/program.h"

namespace klux {
namespace {

constexpr const char* kOpeningNotice = "Opening the file...";

std::string BaseName(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The map in the interactive program: a file error opens its window, Esc
// stops the graticule and the boundary files, and while the boundary files
// are read the status line names the file and shows the record counter.
class RunMapEvents : public MapDrawEvents {
 public:
  RunMapEvents(Program& p, RunRequests& runs)
      : p_(p), runs_(runs), cols_(p.Text().Cols()), counter_(p.Text(), cols_ - 12, 0, p.Colors.StatusLine()) {}

  void MapNotStarted(int errorNumber, const std::string& outputFileName) override {
    p_.Result = ResultCode::GridDiskError;
    p_.CurrentOutputName = outputFileName;
    ReportFileError(p_, errorNumber, " in PrintGridHeader!");
    p_.CurrentOutputName.clear();
  }
  bool KeepDrawingGraticule() override { return p_.Kit->PollKey() != key::Esc; }
  // After the graticule the current output name is forgotten. The grid
  // requests are used up unless the user stopped it with Esc.
  void GraticuleEnded(GraticuleResult result, int errorNumber, const std::string& outputFileName) override {
    if (errorNumber) {
      p_.Result = ResultCode::GridDiskError;
      p_.CurrentOutputName = outputFileName;
      ReportFileError(p_, errorNumber, " in PrintGridScreen!");
    }
    p_.CurrentOutputName.clear();
    if (result != GraticuleResult::Escaped || errorNumber) {
      runs_.RunGridName.clear();
      runs_.RunGridName2.clear();
    }
  }

  void FileStarted(const std::string& fileName) override {
    file_ = fileName;
    hostName_.clear();
    opening_ = false;
    WindowKit::DrawScope hidden(*p_.Kit);
    p_.Text().PutText(0, 0, BoundaryStatusLine(fileName, cols_), p_.Colors.StatusLine());
    counter_.Forget();
  }
  void FileKnownAs(const std::string& hostName) override { hostName_ = hostName; }
  // While GDAL opens the file the status line says so in place of the
  // record counter.
  bool KeepWaiting() override {
    if (!opening_) {
      WindowKit::DrawScope hidden(*p_.Kit);
      p_.Text().PutText(0, 0, BoundaryNoticeLine(file_, kOpeningNotice, cols_), p_.Colors.StatusLine());
      opening_ = true;
    }
    return p_.Kit->PollKey() != key::Esc;
  }
  bool KeepReading(int32_t counter) override {
    {
      WindowKit::DrawScope hidden(*p_.Kit);
      if (opening_) {
        p_.Text().PutText(0, 0, BoundaryStatusLine(file_, cols_), p_.Colors.StatusLine());
        counter_.Forget();
        opening_ = false;
      }
      counter_.Show(" " + std::to_string(counter));
    }
    return p_.Kit->PollKey() != key::Esc;
  }
  void FileError(int errorNumber, const std::string& outputFileName) override {
    p_.CurrentOutputName = outputFileName;
    ReportFileError(p_, errorNumber, " in Page90!");
  }
  void FileMissing(const std::string& userName) override {
    p_.Messages = FileErrorMessage(dos_error::FileNotFound, " in Page90!", "");
    p_.Messages[2] = " " + CutInMiddle(Utf8ToCp437(BaseName(userName)), 40) + " IS NOT THERE!";
    // The first line sets the window's width.
    p_.Messages[1].resize(std::max(p_.Messages[1].size(), p_.Messages[2].size()), ' ');
    ShowMessage(p_, 4);
  }
  void FileUnreadable(const std::string& fileName, const std::string& reason) override {
    p_.Messages = UnreadableFileMessage(fileName, Utf8ToCp437(reason), hostName_);
    ShowMessage(p_, 4);
  }
  void FileUndrawable(const std::string& fileName, const std::string& reason) override {
    p_.Messages = UnreadableFileMessage(fileName, Utf8ToCp437(reason), hostName_);
    const size_t width = p_.Messages[1].size();
    p_.Messages[1] = " CANNOT DRAW " + BaseName(fileName) + "!";
    p_.Messages[1].resize(std::max(width, p_.Messages[1].size()), ' ');
    ShowMessage(p_, 4);
  }
  void FileNotice(const std::string& fileName, const std::string& notice) override {
    WindowKit::DrawScope hidden(*p_.Kit);
    p_.Text().PutText(0, 0, BoundaryNoticeLine(fileName, notice, cols_), p_.Colors.StatusLine());
    counter_.Forget();
  }

 private:
  Program& p_;
  RunRequests& runs_;
  int cols_;
  ChangingText counter_;  // only the digits that change are drawn again
  std::string file_;      // the file being read, its DOS name
  std::string hostName_;  // and its host name, when that is another name
  bool opening_ = false;  // the status line tells of the open
};

// The reading of the files the screen fills shows on the status line as a
// file's reading does; Esc there stops the map as it would in the
// graticule, which hears it next.
class FillReadingEvents : public BoundaryPassEvents {
 public:
  FillReadingEvents(Program& p, RunMapEvents& run) : p_(p), run_(run) {}
  void FileStarted(const std::string& fileName) override { run_.FileStarted(fileName); }
  void FileKnownAs(const std::string& hostName) override { run_.FileKnownAs(hostName); }
  bool KeepReading(int32_t counter) override { return Going(run_.KeepReading(counter)); }
  bool KeepWaiting() override { return Going(run_.KeepWaiting()); }
  void FileError(int, const std::string&) override {}

 private:
  bool Going(bool going) {
    if (!going) p_.Kit->PushKey(key::Esc);
    return going;
  }
  Program& p_;
  RunMapEvents& run_;
};

// The sinks of a Run: the fills under the map, the screen, and the files
// its requests ask for.
class RunSinks {
 public:
  RunSinks(Program& p, RunRequests& runs, BoundaryPassEvents& fillReading)
      : display_{p.VideoWord, p.Colors, p.Geometry},
        fills_(p.GetScreen(), p.Design, p.Dos, display_, ProgramFillAreas(p), &fillReading),
        screen_(p.GetScreen(), p.Design, p.VideoWord == Video::EgaMono, p.Colors.TextColorTable[1]),
        files_(p.Dos, p.Design, runs) {
    all_.Add(fills_);
    all_.Add(screen_);
    files_.AddTo(all_);
  }
  MapSink& All() { return all_; }

 private:
  MapDisplay display_;
  ScreenFillSink fills_;
  ScreenSink screen_;
  RunFileSinks files_;
  MapSinkFanOut all_;
};

}  // namespace

std::string BoundaryStatusLine(const std::string& fileName, int textCols) {
  std::string name = BaseName(fileName);
  name.resize(19, ' ');
  return " Esc: goto menu       Input file: " + name + std::string(size_t(std::max(0, textCols - 80)), ' ') +
         "Reading record:            ";
}

std::string BoundaryNoticeLine(const std::string& fileName, const std::string& notice, int textCols) {
  std::string line = BoundaryStatusLine(fileName, textCols);
  const size_t at = line.rfind("Reading record:");
  line.replace(at, line.npos, notice.substr(0, line.size() - at));
  line.resize(BoundaryStatusLine(fileName, textCols).size(), ' ');
  return line;
}

ScreenFillAreas& ProgramFillAreas(Program& p) {
  if (!p.FillAreas) p.FillAreas = std::make_shared<ScreenFillAreas>();
  return *p.FillAreas;
}

MapProgress DrawRunMap(Program& p) { return DrawRunMap(p, p.Runs); }

MapProgress DrawRunMap(Program& p, RunRequests& runs) {
  p.CurrentOutputName.clear();
  MapProgress drawn;
  {
    RunMapEvents events(p, runs);
    FillReadingEvents fillReading(p, events);
    RunSinks sinks(p, runs, fillReading);
    drawn = DrawMap(p.Design, ResolveProjection(p.Design), p.Dos, MapDisplay{p.VideoWord, p.Colors, p.Geometry}, runs,
                    sinks.All(), events);
    p.CurrentOutputName.clear();
    // A picture left unfinished by a failed output leaves an old file of its
    // name as it was.
    p.Dos.DiscardHeldOutputs();
  }
  return drawn;
}

}  // namespace klux

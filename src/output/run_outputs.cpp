#include "output/run_outputs.h"

#include "core/program.h"
#include "mapdata/file_error_message.h"
#include "output/pic_records.h"
#include "output/text_page_position.h"

namespace klux {
namespace {

constexpr const char* kHeaderLocation = " in PrintGridHeader!";
constexpr const char* kGraticuleLocation = " in PrintGridScreen!";
constexpr int16_t kGridPointSize = 2;  // grid points are small solid squares

std::string PictureOpening(const Program& p, OutputForm form) {
  return form == OutputForm::Pic ? PicHeader() : CgmHeader(p.Design.FontFileName);
}

}  // namespace

std::optional<PictureRequest> RequestedPicture(const RunRequests& runs) {
  if (!runs.RunPicName.empty()) return PictureRequest{OutputForm::Pic, runs.RunPicName};
  if (!runs.RunCgmName.empty()) return PictureRequest{OutputForm::Cgm, runs.RunCgmName};
  return std::nullopt;
}

bool PrintGridHeader(Program& p) {
  const std::optional<PictureRequest> picture = RequestedPicture(p.Runs);
  if (!picture) return true;
  p.CurrentOutputName = picture->Name;
  OutputChannel channel(p.Dos);
  channel.Create(picture->Name, picture->Form, PictureOpening(p, picture->Form), Replacing::Held);
  if (int error = channel.Close()) {
    p.ResultText = "GRID.DISK.ERROR";
    ReportFileError(p, error, kHeaderLocation);
    p.CurrentOutputName.clear();
    return false;
  }
  return true;
}

GraticuleOutput::GraticuleOutput(Program& p) : p_(p), channel_(p.Dos) {}

bool GraticuleOutput::OpenPass(int gridFile, int plotStyle) {
  plotStyle_ = plotStyle;
  const std::string& gridName = gridFile == 1 ? p_.Runs.RunGridName
                                : gridFile == 2 ? p_.Runs.RunGridName2
                                                : std::string();
  int error = 0;
  if (!gridName.empty()) {
    p_.CurrentOutputName = gridName;
    error = channel_.Create(gridName, OutputForm::Text);
  } else if (const std::optional<PictureRequest> picture = RequestedPicture(p_.Runs)) {
    p_.CurrentOutputName = picture->Name;
    error = channel_.Reopen(picture->Name, picture->Form);
  } else {
    return false;
  }
  if (error && !error_) error_ = error;
  return error == 0;
}

void GraticuleOutput::Write(double projX, double projY) {
  channel_.WritePoint(p_.Design, projX, projY, plotStyle_, kGridPointSize);
}

void GraticuleOutput::EndLine() { channel_.EndLine(); }

void GraticuleOutput::ClosePass() {
  // A boundary drawn as the map circle alone ends without a line end; its
  // collected polyline must not be lost.
  if (channel_.IsOpen() && channel_.Form() == OutputForm::Cgm) channel_.EndLine();
  if (int error = channel_.Close(); error && !error_) error_ = error;
}

void GraticuleOutput::Finish(bool escaped) {
  // A grid file stopped by Esc is not kept; an old one stays as it was.
  if (escaped && !error_ && !channel_.Error()) channel_.Discard();
  if (channel_.IsOpen())
    if (int error = channel_.Close(); error && !error_) error_ = error;
  if (error_) {
    p_.ResultText = "GRID.DISK.ERROR";
    ReportFileError(p_, error_, kGraticuleLocation);
  }
  p_.CurrentOutputName.clear();
  if (!escaped || error_) {
    p_.Runs.RunGridName.clear();
    p_.Runs.RunGridName2.clear();
  }
}

MapFileOutput::MapFileOutput(Program& p) : p_(p), channel_(p.Dos) {}

int MapFileOutput::OpenForSlot(int slot, int plotStyle, int color, int16_t outputSymbolSize) {
  plotStyle_ = plotStyle;
  symbolSize_ = outputSymbolSize;
  if (const std::optional<PictureRequest> picture = RequestedPicture(p_.Runs)) {
    p_.CurrentOutputName = picture->Name;
    if (int error = channel_.Reopen(picture->Name, picture->Form)) return error;
    if (picture->Form == OutputForm::Cgm) {
      if (std::optional<CgmRgb> rgb = DeviceColorRgb(p_.Colors.TextColorTable, color)) lastRgb_ = *rgb;
      channel_.WriteBytes(CgmFileAttributes(plotStyle, lastRgb_));
    }
    return channel_.Error();
  }
  const std::string& name = slot >= 1 && slot <= kInputSlotCount ? p_.Runs.RunOutputName[size_t(slot)] : "";
  p_.CurrentOutputName = name;
  if (name.empty()) return 0;
  return channel_.Create(name, OutputForm::Text);
}

void MapFileOutput::Write(double projX, double projY) {
  channel_.WritePoint(p_.Design, projX, projY, plotStyle_, symbolSize_);
}

void MapFileOutput::EndLine() { channel_.EndLine(); }

int MapFileOutput::FinishPicture() {
  const std::optional<PictureRequest> picture = RequestedPicture(p_.Runs);
  if (!picture) return 0;
  p_.CurrentOutputName = picture->Name;
  if (int error = channel_.Reopen(picture->Name, picture->Form)) return error;
  const DisplayGeometry& g = p_.Geometry;
  for (int k = 1; k <= kMapTextCount; ++k) {
    const MapText& text = p_.Design.Texts[size_t(k)];
    if (text.Text.empty()) continue;
    channel_.WriteText(text, PlaceTextOnPage(text, p_.Design.ExtentAspect, g.MaxX, g.MapAreaHeight));
  }
  channel_.WriteBytes(picture->Form == OutputForm::Pic ? PicEnd(channel_.Length()) : CgmTrailer());
  int error = channel_.Close();
  if (!error) error = p_.Dos.CommitOutput(picture->Name);
  if (!error) {
    // One request, one picture: the next Run writes none unless asked again.
    if (picture->Form == OutputForm::Pic) p_.Runs.RunPicName.clear();
    else p_.Runs.RunCgmName.clear();
  }
  return error;
}

}  // namespace klux

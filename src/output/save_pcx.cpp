// "Save as PCX" on a running program: the screen read back, encoded and written.
#include "output/save_pcx.h"

#include "output/output_channel.h"
#include "output/pcx_image.h"
#include "ui/file_error_message.h"
#include "ui/program.h"

namespace klux {
namespace {

void ShowStatus(Program& p, const std::string& text) {
  WindowKit::DrawScope hidden(*p.Kit);
  p.Text().PutText(p.Text().Cols() - 15, 0, text, p.Colors.FileStatus());
}

}  // namespace

void SavePCX(Program& p) {
  if (p.Runs.RunPcxName.empty()) return;
  p.CurrentOutputName = p.Runs.RunPcxName;
  p.Kit->HidePointer();
  ShowStatus(p, "     Printing");

  // The picture is taken before anything more is drawn; the status text on
  // the top line lies outside it.
  const Screen& screen = p.GetScreen();
  const DisplayGeometry& g = p.Geometry;
  const Image image = ScreenRectangle(screen, 0, g.CharHeight, g.MaxX, g.MaxY);
  OutputChannel file(p.Dos);
  file.Create(p.CurrentOutputName, EncodePcx(image, screen.Mode().colors, screen.Palette()));
  if (int error = file.Close()) ReportFileError(p, error, " in SavePCX!");

  ShowStatus(p, std::string(13, ' '));
  p.Kit->ShowPointer();
  p.CurrentOutputName.clear();
  p.Runs.RunPcxName.clear();
}

}  // namespace klux

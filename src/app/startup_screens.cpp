// The lines of the help, video report and failure screens.
#include "app/startup_screens.h"

namespace klux {
namespace {

// Two empty lines, a rule of 80 copies of character 196, the message, then the same rule, so the
// screen is five lines longer than the message.
std::vector<std::string> Framed(const std::vector<std::string>& message) {
  const std::string rule(80, char(196));
  std::vector<std::string> lines = {"", "", rule};
  lines.insert(lines.end(), message.begin(), message.end());
  lines.push_back(rule);
  return lines;
}

// Pads the left text to 39 characters, so the right text starts in the 40th column; a left text of
// 39 or more is not cut, and the right text follows it directly.
std::string AtColumn40(std::string left, const std::string& right) {
  if (left.size() < 39) left.resize(39, ' ');
  return left + right;
}

}  // namespace

// The version text is joined with no space of its own, so it must bring its leading blank, as the
// " #.#" format does.
std::vector<std::string> DosVersionScreenLines(const std::string& dosVersionText) {
  return Framed({"                 KARTOLUX requires DOS version 3.0 or higher!", "",
                 "                      Your computer has DOS version" + dosVersionText});
}

// Only the help words and the video report count as success; a bad switch, a missing driver or an
// unusable display exits with 1.
int FailureScreenStatus(Video w) {
  return (w == Video::Help || w == Video::HelpH || w == Video::HelpQuestionMark || w == Video::VideoReport) ? 0 : 1;
}

std::vector<std::string> FailureScreenLines(Video w, const DisplayIdentification& id) {
  std::vector<std::string> m;
  // The missing-driver screen has its own text and shows no parameter table or display
  // identification.
  if (w == Video::NoMsHerc) {
    m = {"  To run KARTOLUX on a computer equipped with Hercules monographics, you must",
         "  install the Hercules driver, MSHERC.COM, before running KARTOLUX.",
         "",
         "",
         "  To install MSHERC.COM, type the following command at the DOS prompt,",
         "",
         "                                    MSHERC /H",
         "",
         "  and press ENTER.",
         "",
         "",
         "  Once MSHERC.COM is installed, type KLUX and press ENTER to restart KARTOLUX."};
  } else if (w == Video::BadSwitch || w == Video::Help || w == Video::HelpH || w == Video::HelpQuestionMark) {
    // A bad switch first says the parameter is invalid; both cases then share the same table of
    // valid parameters.
    if (w == Video::BadSwitch)
      m = {"The command line parameter typed after KLUX is not valid!", "Valid parameters are:"};
    else
      m = {"Valid command line parameters are:"};
    m.insert(m.end(),
             {"", "  Command Line       Result", "",
              "  KLUX               Run KARTOLUX, allow program to select video mode",
              "  KLUX VIDEO         Display video monitor and adapter determined by KARTOLUX",
              "  KLUX HELP          Display this screen", "",
              "  KLUX CGA           Force KARTOLUX to run in high resolution CGA mode",
              "  KLUX HGC           Force KARTOLUX to run in Hercules monographics mode",
              "  KLUX EGA           Force KARTOLUX to run in color EGA mode",
              "  KLUX EGAMONO       Force KARTOLUX to run in monochrome EGA mode",
              "  KLUX EGA64         Force KARTOLUX to run on EGA adapters with only 64K memory",
              "  KLUX VGA           Force KARTOLUX to run in color or monochrome VGA mode"});
  } else {
    // The video analysis: "VIDEO", "MONOCHROME", "NOT SUPPORTED".
    if (w == Video::VideoReport)
      m.push_back("                   System video analysis from KARTOLUX 1.30");
    else if (w == Video::Monochrome)
      m.push_back("       KARTOLUX 1.30 cannot find a graphics video adapter in your system!");
    else
      m.push_back("   KARTOLUX 1.30 does not support your monitor and/or video display adapter!");
    // Adapter and monitor of both displays side by side, display 1 on the left and display 2 from
    // column 40.
    m.insert(m.end(),
             {"", "KARTOLUX believes that your monitor(s) and video adapter(s) are:", "",
              AtColumn40("Video adapter 1: " + AdapterName(id.adapter1),
                         "Video adapter 2: " + AdapterName(id.adapter2)),
              AtColumn40("      monitor 1: " + MonitorName(id.monitor1),
                         "      monitor 2: " + MonitorName(id.monitor2))});
    // The video report ends after the identification; the two failure cases go on with the advice
    // and the help command.
    if (w != Video::VideoReport)
      m.insert(m.end(),
               {"", "KARTOLUX should run on any computer with a CGA, EGA, VGA, or Hercules video",
                "adapter.  If you receive this message, please print a copy of the screen using",
                "the Print Screen key and send the printout to the KARTOLUX developers.  Please",
                "write the make and model of your computer, the make and model of your monitor,",
                "and type of video adapter on the printout, for comparison with the above",
                "information.", "",
                "You may be able to run KARTOLUX even if you get this message.  For information",
                "on forcing KARTOLUX to run in a particular video mode, type the following",
                "command at the DOS prompt and press Enter.", "",
                "                                  KLUX HELP"});
  }
  // Every branch ends with the same frame.
  return Framed(m);
}

}  // namespace klux

// The texts of each file error and reporting it in a window.
#include "ui/file_error_message.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos/dos_errors.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {

MessageList FileErrorMessage(int number, const std::string& location, const std::string& outputName) {
  MessageList m;
  m[0] = "ERROR MESSAGE";
  m[5] = " OK ";
  if (number == 61) {
    m[1] = "DISK DRIVE " + outputName.substr(0, 1) + " IS FULL!";
    m[2] = " Insert a new formatted disk, or";
    m[3] = "exit the program and delete any";
    m[4] = "unneeded files from the disk.";
    // The window takes its width from the first line, too narrow for the
    // lines below it, which it would cut: the first line is widened to hold
    // them, with a column to spare on either side.
    m[1].resize(std::max({m[1].size(), m[2].size(), m[3].size(), m[4].size()}) + 1, ' ');
  } else if (number == 68 || number == 71) {
    m[1] = "DISK DRIVE IS NOT READY!";
    m[2] = " The drive door may be open. ";
    m[3] = "  The drive may be empty.";
  } else {
    m[1] = "ERROR " + std::string(number >= 0 ? " " : "") + std::to_string(number) + location;
  }
  return m;
}

namespace {

constexpr size_t kReasonWidth = 50;

// The reason on lines of at most kReasonWidth characters, broken at blanks
// where it can be; control characters become blanks, and what does not fit
// ends in "...".
std::vector<std::string> WrappedReason(std::string text, size_t maxLines) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size() || lines.size() == maxLines) break;
    size_t take = std::min(kReasonWidth, text.size() - at);
    if (at + take < text.size()) {
      const size_t blank = text.rfind(' ', at + take);
      if (blank != std::string::npos && blank > at) take = blank - at;
    }
    lines.push_back(text.substr(at, take));
    at += take;
  }
  if (at < text.size() && !lines.empty()) {
    std::string& last = lines.back();
    if (last.size() > kReasonWidth - 3) last.resize(kReasonWidth - 3);
    last += "...";
  }
  return lines;
}

}  // namespace

MessageList UnreadableFileMessage(const std::string& dosName, const std::string& reason,
                                  const std::string& hostName) {
  const size_t cut = dosName.find_last_of("\\:");
  return ReasonMessage(" GDAL CANNOT READ " + (cut == std::string::npos ? dosName : dosName.substr(cut + 1)) + "!",
                       reason, hostName);
}

MessageList ReasonMessage(const std::string& headline, const std::string& reason, const std::string& hostName) {
  MessageList m;
  m[0] = "ERROR MESSAGE";
  m[1] = headline;
  // The first line sets the window's width: wide enough for the reason.
  m[1].resize(kReasonWidth + 2, ' ');
  size_t first = 2;
  if (!hostName.empty()) {
    const size_t hostCut = hostName.find_last_of("\\:/");
    m[2] = " " + CutInMiddle(Utf8ToCp437(hostCut == std::string::npos ? hostName : hostName.substr(hostCut + 1)),
                             kReasonWidth);
    first = 3;
  }
  const std::vector<std::string> lines = WrappedReason(reason, 5 - first);
  for (size_t i = 0; i < lines.size(); ++i) m[i + first] = lines[i];
  m[5] = " OK ";
  return m;
}

}  // namespace klux

namespace klux {

void ReportFileError(Program& p, int number, const std::string& location) {
  p.Messages = FileErrorMessage(number, location, p.CurrentOutputName);
  if (number == dos_error::DiskFull && !p.CurrentOutputName.empty()) {
    // The output being written is dropped. It never replaced the file of its
    // name, which stays as it was.
    p.Dos.DiscardOutput(p.CurrentOutputName);
    p.CurrentOutputName.clear();
  }
  ShowMessage(p, 4);
}

}  // namespace klux

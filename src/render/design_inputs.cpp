// The files a design names, each checked before a render draws: which cannot
// be opened, the one line that names them, and the design without them.
#include "render/design_inputs.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/ascii.h"
#include "platform/dos/dos_errors.h"

namespace klux {
namespace {

namespace fs = std::filesystem;

// A name the drive does not list may be a link that leads out of it, which
// the DOS files never follow: it is told as such, not as a file that is not
// there (a link that leads nowhere is that).
bool IsLinkOutOfItsDrive(const std::string& hostPath) {
  const fs::path path(hostPath);
  const std::string name = AsciiUpper(path.filename().string());
  std::error_code ec;
  for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (AsciiUpper(it->path().filename().string()) == name && it->is_symlink(ec) && fs::exists(it->path(), ec))
      return true;
  return false;
}

std::string LinkOutOf(const std::string& dosPath) {
  return "a link that leads out of drive " + dosPath.substr(0, 2) + " is not followed";
}

// Why a DOS name gives no file to read; "" when it does.
std::string WhyNotOpened(const DosSystem& dos, const std::string& dosName) {
  const ResolvedPath path = dos.ResolvePath(dosName);
  if (path.error == dos_error::DeviceUnavailable && dosName.size() > 1 && dosName[1] == ':') {
    const char drive = dosName[0];
    return std::string(DosErrorText(path.error)) + ": there is no drive " + drive + ": (--drive " + drive +
           "=DIR makes one)";
  }
  if (path.error) return DosErrorText(path.error);
  if (!path.exists && IsLinkOutOfItsDrive(path.hostPath)) return LinkOutOf(path.dosPath);
  if (!path.exists) return DosErrorText(dos_error::FileNotFound);
  if (path.isDirectory) return DosErrorText(dos_error::PathFileAccessError);
  int error = 0;
  const std::unique_ptr<DosFile> file = dos.OpenFile(dosName, FileMode::BinaryRead, error);
  if (!file) return DosErrorText(error ? error : dos_error::PathFileAccessError);
  return {};
}

}  // namespace

std::vector<UnopenedInput> UnopenedInputFiles(const MapDesign& design, const DosSystem& dos) {
  std::vector<UnopenedInput> unopened;
  for (int i = 1; i <= std::min<int>(design.InputFileCount, kInputSlotCount); ++i) {
    const InputFileSlot& slot = design.InputFiles[size_t(i)];
    if (slot.Name.empty()) continue;
    // A file the design keeps by its host name is that file or none.
    std::string dosName = slot.Name;
    if (!slot.HostName.empty()) {
      const ResolvedPath byHost = dos.ResolveLongPath(slot.HostName);
      if (byHost.error || !byHost.exists || byHost.isDirectory) {
        const bool linkOut = !byHost.error && !byHost.exists && IsLinkOutOfItsDrive(byHost.hostPath);
        unopened.push_back({i, slot.HostName,
                            linkOut ? LinkOutOf(byHost.dosPath)
                                    : DosErrorText(byHost.error ? byHost.error : dos_error::FileNotFound)});
        continue;
      }
      dosName = byHost.dosPath;
    }
    if (std::string why = WhyNotOpened(dos, dosName); !why.empty())
      unopened.push_back({i, slot.HostName.empty() ? slot.Name : slot.HostName, why});
  }
  return unopened;
}

std::string UnopenedInputsLine(const std::vector<UnopenedInput>& inputs) {
  std::string line;
  for (const UnopenedInput& input : inputs) {
    if (!line.empty()) line += "; ";
    line += input.Name + ": " + input.Reason;
  }
  line += inputs.size() == 1 ? " (--skip-missing draws the map without it)"
                             : " (--skip-missing draws the map without them)";
  return line;
}

void LeaveOutInputs(MapDesign& design, const std::vector<UnopenedInput>& inputs) {
  for (const UnopenedInput& input : inputs) {
    InputFileSlot& slot = design.InputFiles[size_t(input.Slot)];
    slot.Name.clear();
    slot.HostName.clear();
  }
}

}  // namespace klux

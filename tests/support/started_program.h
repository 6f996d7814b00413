#pragma once
// A started program on a scratch drive C:, driven by a key script, for
// running one dialog in the test's own process. Tests that need the menu
// bar call DefineMenus(p).
#include <gtest/gtest.h>

#include <cstdio>

#include "app/startup.h"
#include "platform/headless_terminal.h"
#include "platform/key_script.h"
#include "support/cell_text.h"
#include "support/scratch_dir.h"
#include "ui/program.h"

namespace klux::testing {

struct StartedProgram {
  ScratchDir scratch;
  HostOptions options;
  HeadlessTerminal terminal;
  Host host{options, terminal};
  DosSystem dos{options, scratch.Root().string(), DosSettings{}};
  Program p{host, dos};

  explicit StartedProgram(const std::string& keys = "", const char* word = "VGA", bool mouse = false)
      : terminal(ParseKeyScript(Dumps(keys)).items, mouse) {
    EXPECT_FALSE(StartUpAnalysis(p, word).has_value());
  }

  // Runs a dialog; false when the script ran out before it ended.
  template <class F>
  bool Run(F&& dialog) {
    try {
      dialog(p);
      return true;
    } catch (const SessionEnd&) {
      return false;
    }
  }

  std::string Row(int row) { return p.Text().RowText(row); }
  Cell At(int col, int row) { return p.Text().GetCell(col, row); }

  // The rows of the cell dump a script's <Cells N> wrote, N a small number.
  std::vector<std::string> Dump(int n) const { return SplitRows(scratch.Read("cells" + std::to_string(n) + ".txt")); }

 private:
  // "<Cells 1>" in a test's script writes into the scratch directory; a
  // <Cells> with a host path is left as it is.
  std::string Dumps(std::string keys) const {
    for (size_t at = 0; (at = keys.find("<Cells ", at)) != std::string::npos;) {
      const size_t end = keys.find('>', at);
      const std::string n = keys.substr(at + 7, end - at - 7);
      if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) {
        at = end;
        continue;
      }
      const std::string dump = "<Cells " + scratch.Path("cells" + n + ".txt") + ">";
      keys.replace(at, end - at + 1, dump);
      at += dump.size();
    }
    return keys;
  }
  static std::vector<std::string> SplitRows(const std::string& all) {
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == '\n') {
        rows.push_back(all.substr(start, i - start));
        start = i + 1;
      }
    return rows;
  }
};

}  // namespace klux::testing

// The key script language's steps, and parsing a script into them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace klux {

// One step of a key script.
struct ScriptItem {
  enum class Kind {
    Key,           // goes to the program's next blocking read
    PollKey,       // goes to a non-blocking poll (written <!Name> or <!Name N>)
    MousePress,    // left button down at (x, y)
    MouseRelease,  // left button up at (x, y)
    MouseMove,     // pointer to (x, y)
    MouseWheel,    // the wheel turned `key` notches away from the user (negative: towards)
    Shot,          // PNG of the screen to `file`
    Cells,         // text cell grid to `file`
    Quit,          // end the program now
  };
  Kind kind = Kind::Key;
  int key = 0;        // Key, PollKey
  int pollCount = 1;  // PollKey: the poll that gets the key, counted from 1
  int x = 0, y = 0;   // mouse items, mode pixels
  std::string file;   // Shot, Cells
  bool operator==(const ScriptItem&) const = default;
};

struct KeyScript {
  std::vector<ScriptItem> items;
  std::string error;  // empty when the script is good
  bool Ok() const { return error.empty(); }
};

// Parses a key script. Every character other than '<' types itself; names in
// angle brackets are case-insensitive. Line ends are ignored when the text
// comes from a file (ignoreLineEnds).
KeyScript ParseKeyScript(std::string_view text, bool ignoreLineEnds = false);

}  // namespace klux

// The display word the program runs under, compared by name and written as its text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace klux {

// The display word the program runs under: what the hardware analysis found
// or the command line asked for. It is made from the word as written ("VGA",
// "EGAMONO"...), compared by name (Video::EgaMono), and written as that word
// again where it is handed on as text (Text).
class Video {
 public:
  enum class Word : uint8_t {
    None,              // ""
    Cga,               // "CGA"
    Mcga,              // "MCGA"
    Hgc,               // "HGC": Hercules monographics
    Ega,               // "EGA"
    EgaMono,           // "EGAMONO": an EGA on a monochrome monitor
    Ega64,             // "EGA64": an EGA with only 64K of memory
    Vga,               // "VGA"
    Monochrome,        // "MONOCHROME": no graphics adapter at all
    NotSupported,      // "NOT SUPPORTED"
    NoMsHerc,          // "NOMSHERC": Hercules without its graphics driver
    VideoReport,       // "VIDEO": the command line asks for the video analysis
    Help,              // "HELP"
    HelpH,             // "H"
    HelpQuestionMark,  // "?"
    BadSwitch,         // "BAD SWITCH": a command-line word the program does not know
  };
  using enum Word;

  constexpr Video(Word word = None) : word_(word) {}
  // The word as written; one the program does not know is a bad switch.
  Video(std::string_view text);
  Video(const char* text) : Video(std::string_view(text)) {}
  Video(const std::string& text) : Video(std::string_view(text)) {}

  constexpr operator Word() const { return word_; }
  // The word as the program writes it ("EGAMONO"); "" for None.
  std::string_view Text() const;

 private:
  Word word_;
};

}  // namespace klux

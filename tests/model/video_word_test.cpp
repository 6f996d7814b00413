// Display words read and written back to the letter.
#include <gtest/gtest.h>

#include <string>

#include "model/display_setup.h"
#include "model/video_word.h"

namespace klux {
namespace {

// Every word the start-up can meet, as the identification, the command line
// and the Hercules check write it: each names its own Video and is written
// back to the letter, so the failure screens and the mode choice see the word
// they were given.
TEST(VideoWord, EveryWordIsReadAndWrittenAsItIsSpelt) {
  const struct {
    const char* text;
    Video::Word word;
  } cases[] = {{"", Video::None},
               {"CGA", Video::Cga},
               {"MCGA", Video::Mcga},
               {"HGC", Video::Hgc},
               {"EGA", Video::Ega},
               {"EGAMONO", Video::EgaMono},
               {"EGA64", Video::Ega64},
               {"VGA", Video::Vga},
               {"MONOCHROME", Video::Monochrome},
               {"NOT SUPPORTED", Video::NotSupported},
               {"NOMSHERC", Video::NoMsHerc},
               {"VIDEO", Video::VideoReport},
               {"HELP", Video::Help},
               {"H", Video::HelpH},
               {"?", Video::HelpQuestionMark},
               {"BAD SWITCH", Video::BadSwitch}};
  for (const auto& c : cases) {
    EXPECT_EQ(Video(c.text), c.word) << c.text;
    EXPECT_EQ(Video(c.word).Text(), c.text);
  }
}

// The command line's word and the identification's both arrive as text: a
// word that names no display is not taken for one.
TEST(VideoWord, AnUnknownWordIsABadSwitch) {
  for (const char* text : {"vga", "EGA 64", " VGA", "SVGA", "NOT  SUPPORTED"}) {
    EXPECT_EQ(Video(text), Video::BadSwitch) << text;
    EXPECT_FALSE(IsGraphicsWord(Video(text))) << text;
  }
  EXPECT_EQ(Video(CommandLineWord("svga")), Video::BadSwitch);
  EXPECT_EQ(Video(CommandLineWord(" egamono ")), Video::EgaMono);
}

}  // namespace
}  // namespace klux

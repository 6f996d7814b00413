// The two notices the start-up analysis shows while it works, each put on
// the screen as soon as it is written, and gone when the start screen comes.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup.h"
#include "platform/text_cells.h"
#include "ui/program.h"

namespace klux {
namespace {

// A terminal that keeps the text rows of every picture it was asked to show.
class RecordingTerminal : public Terminal {
 public:
  void Attach(Screen*, TextLayer* text) override { text_ = text; }
  InputEvent WaitEvent() override { throw SessionEnd{}; }
  int PollKey() override { return 0; }
  MouseState Mouse() const override { return {}; }
  void SetMousePosition(int, int) override {}
  void WaitMouseRelease() override {}
  void PlayTones(const std::vector<Tone>&) override {}
  void Present() override {
    if (!text_) return;
    std::vector<std::string> rows;
    for (int r = 0; r < text_->Rows(); ++r) rows.push_back(text_->RowText(r));
    shown.push_back(rows);
  }
  std::vector<std::vector<std::string>> shown;

 private:
  TextLayer* text_ = nullptr;
};

TEST(StartUpAnalysis, ShowsBothPleaseWaitLinesWhileItWorks) {
  const std::string hardware = "Please wait -- analyzing computer hardware";
  const std::string parameters = "Please wait -- calculating default parameters";
  for (const char* word : {"VGA", "CGA", "HGC", "EGA64"}) {
    HostOptions options;
    RecordingTerminal terminal;
    Host host{options, terminal};
    DosSystem dos{options, std::filesystem::temp_directory_path().string(), DosSettings{}};
    Program p{host, dos};
    ASSERT_FALSE(StartUpAnalysis(p, word).has_value()) << word;
    ASSERT_EQ(terminal.shown.size(), 2u) << word;
    EXPECT_EQ(terminal.shown[0][12].substr(17, hardware.size()), hardware) << word;
    EXPECT_EQ(terminal.shown[0][17], std::string(size_t(p.Text().Cols()), ' ')) << word;
    EXPECT_EQ(terminal.shown[1][12].substr(17, hardware.size()), hardware) << word;
    EXPECT_EQ(terminal.shown[1][17].substr(0, parameters.size()), parameters) << word;
    // Nothing of them stays on the page the start screen covers.
    for (int r = 0; r < p.Text().Rows(); ++r)
      EXPECT_EQ(p.Text().RowText(r), std::string(size_t(p.Text().Cols()), ' ')) << word << " row " << r;
    for (uint8_t pixel : p.GetScreen().Pixels()) ASSERT_EQ(pixel, 0) << word;
  }
}

}  // namespace
}  // namespace klux

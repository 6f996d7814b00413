// The four-colour EGA64 screen as a user runs it: the world map drawn black
// on blue, and the same pixels in what Save as PCX and Print Map read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "output/pcx_decoder.h"
#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr int kMapTop = 14;

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

int Black(const RgbImage& img) { return img.Count(0, 0, 0, kMapTop); }

int SetBits(const std::string& bytes) {
  int n = 0;
  for (unsigned char c : bytes) n += __builtin_popcount(c);
  return n;
}

TEST(FourColourSession, WorldMapIsDrawnBlackOnBlueAndSavedAsPcx) {
  Session s;
  CopyWorldMap(s);
  RunResult r = s.RunKeys("<Alt>R<Enter><Shot w.png><Alt>IXSHOT.PCX<Enter><Enter>", {"EGA64"});
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage shot = ReadPng(s.Path("w.png").string());
  ASSERT_TRUE(shot.Ok());
  // Palette entry 0 (EGA colour 9) is the background, 2 (EGA colour 0) the map.
  EXPECT_GT(shot.Count(0, 0, 0xFF, kMapTop), 100000);
  EXPECT_GT(Black(shot), 20000);

  const std::optional<DecodedPcx> pcx = DecodePcx(s.ReadFile("SHOT.PCX"));
  ASSERT_TRUE(pcx.has_value());
  ASSERT_EQ(pcx->width, shot.width);
  ASSERT_EQ(pcx->height, shot.height - kMapTop);
  int differing = 0, black = 0;
  for (int y = 0; y < pcx->height; ++y)
    for (int x = 0; x < pcx->width; ++x) {
      const Rgb c = pcx->palette[pcx->pixels[size_t(y) * size_t(pcx->width) + size_t(x)]];
      const uint8_t* want = &shot.rgb[(size_t(y + kMapTop) * size_t(shot.width) + size_t(x)) * 3];
      if (c.r != want[0] || c.g != want[1] || c.b != want[2]) ++differing;
      if (c == Rgb{0, 0, 0}) ++black;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(black, Black(shot));
}

TEST(FourColourSession, BlackTextIsDrawnInBlack) {
  Session s;
  // "  Black", the second colour row; the text put down with the keys.
  RunResult r = s.RunKeys("<Alt>R<Enter><Shot map.png><Alt>MT<Enter><Tab><Tab><Down><Enter><Tab><Tab>"
                          "Paris<Enter><Enter>3<Right><Right><Down><Down><Enter><Esc><Shot text.png>",
                          {"EGA64"});
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage map = ReadPng(s.Path("map.png").string()), text = ReadPng(s.Path("text.png").string());
  ASSERT_TRUE(map.Ok() && text.Ok());
  EXPECT_EQ(Black(map), 0);  // the graticule alone: white on blue
  EXPECT_GT(Black(text), 20);
}

TEST(FourColourSession, PrintMapPrintsTheWorldMap) {
  // The same 9-pin print of the graticule alone and of the world map over it.
  const std::string keys = "<Alt>R<Enter><Alt>IP<Home><Down><Space><End><Enter><Enter>";
  Session bare, withMap;
  CopyWorldMap(withMap);
  for (const Session* s : {&bare, &withMap}) {
    RunResult r = s->RunKeys(keys, {"--lpt", "1=out.prn", "EGA64"});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const std::string graticule = bare.ReadFile("out.prn"), map = withMap.ReadFile("out.prn");
  ASSERT_FALSE(graticule.empty());
  EXPECT_EQ(map.size(), graticule.size());
  EXPECT_GT(SetBits(map), SetBits(graticule) + 5000);
}

}  // namespace
}  // namespace klux::testing

// The table of display words and their texts, checked to be in the enum's order.
#include "model/video_word.h"

#include <array>
#include <utility>

namespace klux {
namespace {

// Entry i must hold word i, because Text indexes this table directly by the word's value.
constexpr std::array<std::pair<Video::Word, std::string_view>, 16> kWords{{
    {Video::None, ""},
    {Video::Cga, "CGA"},
    {Video::Mcga, "MCGA"},
    {Video::Hgc, "HGC"},
    {Video::Ega, "EGA"},
    {Video::EgaMono, "EGAMONO"},
    {Video::Ega64, "EGA64"},
    {Video::Vga, "VGA"},
    {Video::Monochrome, "MONOCHROME"},
    {Video::NotSupported, "NOT SUPPORTED"},
    {Video::NoMsHerc, "NOMSHERC"},
    {Video::VideoReport, "VIDEO"},
    {Video::Help, "HELP"},
    {Video::HelpH, "H"},
    {Video::HelpQuestionMark, "?"},
    {Video::BadSwitch, "BAD SWITCH"},
}};

// This is true only when each entry's word equals its index and the table ends at BadSwitch. A
// word added to the enum without its text stops the build.
constexpr bool EveryWordInOrder() {
  for (size_t i = 0; i < kWords.size(); ++i)
    if (size_t(kWords[i].first) != i) return false;
  return kWords.size() == size_t(Video::BadSwitch) + 1;
}
static_assert(EveryWordInOrder(), "one text for every word, in the order of Video::Word");

}  // namespace

// The word starts as BadSwitch, so any text not found stays a bad switch. Matching is exact and
// case-sensitive, so "vga" is a bad switch.
Video::Video(std::string_view text) : word_(BadSwitch) {
  for (const auto& [word, written] : kWords)
    if (written == text) word_ = word;
}

// This needs no search, because the static_assert guarantees that the word's value is its index in
// the table.
std::string_view Video::Text() const { return kWords[size_t(word_)].second; }

}  // namespace klux

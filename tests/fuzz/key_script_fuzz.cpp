// Key scripts, from the command line and from files.
#include "fuzz_input.h"
#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  const bool fromFile = in.Bool();
  const std::string_view text = in.RestText();
  const klux::KeyScript script = klux::ParseKeyScript(text, fromFile);
  if (!script.Ok()) {
    KLUX_FUZZ_CHECK(script.items.empty() || !script.error.empty());
    return 0;
  }
  // No more items than characters: every item is typed with one at least.
  KLUX_FUZZ_CHECK(script.items.size() <= text.size());
  for (const klux::ScriptItem& item : script.items) {
    KLUX_FUZZ_CHECK(item.pollCount >= 1);
    if (item.kind == klux::ScriptItem::Kind::Key || item.kind == klux::ScriptItem::Kind::PollKey)
      KLUX_FUZZ_CHECK(item.key >= 1);
  }
  return 0;
}

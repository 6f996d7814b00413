// "Save as PCX" of the graphics screen.
#pragma once

namespace klux {

struct Program;

// "Save as PCX": the graphics screen below the top text line, in the
// display's resolution and colours, into the file RunPcxName names. Nothing
// when no name was confirmed. A file error shows its window; the request is
// used up either way.
void SavePCX(Program& p);

}  // namespace klux

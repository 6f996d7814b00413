// What "Save Map Design" and "Recall Map Design" do once their dialogs have closed.
#pragma once
#include <string>

namespace klux {

struct Program;

// "Save Map Design" after its file name dialog: writes the design to the file
// of the run request RunConfigName, which it uses up; nothing happens when the
// request is empty. A file error is reported " in SaveCNF!" (a full disk also
// deletes the partly written file). Afterwards RunConfigName and
// CurrentOutputName are empty.
void SaveCNF(Program& p);

// Reads the design file named in ResultText (which it clears) into the
// design. A file error, or a file that cannot be read to its end, is reported
// " in ReadCNF!" and leaves the design as it was. True when the design was
// read.
bool ReadCNF(Program& p);

// "Recall Map Design" once the directory viewer has closed: chosenName is the
// file it left in ResultText, "" when the user chose none (then only the
// check marks are put right). Reads the design,
// marks its projection as seen and loads its font. Whatever happened, the
// check marks of the menus stand at the design's MenuChoices and nowhere
// else. True when a design was read.
//
// The menu loop must not record "Recall Map Design" as the chosen item of
// its menu: MenuChoices already holds the recalled (or unchanged) entries.
// chosenName is taken by value because ResultText itself is cleared on the way.
bool RecallChosenDesign(Program& p, std::string chosenName);

// The boundary files of a recalled design found again by their host names:
// a slot whose host name names an existing file gets that file's DOS name
// of today in Name, whatever alias Name held when the design was saved. A
// slot without a host name whose Name is an alias of an earlier build gets
// today's alias and the host name.
class DosSystem;
struct MapDesign;
void FindFilesByHostName(const DosSystem& dos, MapDesign& design);

}  // namespace klux

// Showing an error code's catalogue entry in the program's message window.
#include "graticule/parameter_error_window.h"

#include "graticule/error_catalogue.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {

void ShowParameterError(Program& p, const std::string& code) {
  const ParameterErrorWindow w = ParameterErrorFor(code, p.Design.Projection, p.Design.ProjectionTitle);
  for (size_t i = 0; i <= 5; ++i) p.Messages[i] = w.Texts[i];
  if (w.Show) ShowMessage(p, w.TopRow);
}

}  // namespace klux

// The one call a host makes to run the program, whatever the platform.
#pragma once
#include <string>

namespace klux {

class Host;
struct HostOptions;

// Runs the program on the host until the user leaves; returns the exit status.
// The session may also end by klux::SessionEnd, which the caller catches.
int RunProgram(Host& host);

// What is wrong with the fills the host options ask the session for
// (--land, --water: colours as #rrggbb); "" when nothing is.
std::string FillOptionsProblem(const HostOptions& options);

}  // namespace klux

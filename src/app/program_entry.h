// The one call a host makes to run the program, whatever the platform.
#pragma once

namespace klux {

class Host;

// Runs the program on the host until the user leaves; returns the exit status.
// The session may also end by klux::SessionEnd, which the caller catches.
int RunProgram(Host& host);

}  // namespace klux

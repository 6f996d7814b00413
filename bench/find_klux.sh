# Sourced by the bench scripts: sets `klux` to the program named ($1, may be
# empty) or to the first built one, as an absolute path; stops with status 2
# when there is none. `here` is the project's root.
klux="${1:-}"
if [ -z "$klux" ]; then
  for candidate in "$here/build-rel/klux" "$here/build-dev/klux" "$here/build/klux"; do
    if [ -x "$candidate" ]; then klux="$candidate"; break; fi
  done
fi
if [ -z "$klux" ] || [ ! -f "$klux" ] || [ ! -x "$klux" ]; then
  echo "$(basename "$0"): no klux program; build it or name it" >&2
  exit 2
fi
klux="$(cd "$(dirname "$klux")" && pwd)/$(basename "$klux")"

# Writes into the page (PAGE, index.html) the sizes of its files (FILES,
# paths inside the page's folder), each as built and as its .gz copy beside
# it: {"index.wasm": [unpacked, gzipped], ...}, keyed by the file's name.
# Run by the web build after the gzip copies are made.
set(entries)
foreach(f ${FILES})
  file(SIZE ${f} unpacked)
  set(packed 0)
  if(EXISTS ${f}.gz)
    file(SIZE ${f}.gz packed)
  endif()
  get_filename_component(name ${f} NAME)
  list(APPEND entries "\"${name}\": [${unpacked}, ${packed}]")
endforeach()
list(JOIN entries ", " json)
file(READ ${PAGE} html)
string(REGEX REPLACE "(<script id=\"klux-sizes\" type=\"application/json\">)[^<]*(</script>)" "\\1{${json}}\\2"
       html "${html}")
file(WRITE ${PAGE} "${html}")

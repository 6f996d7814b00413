// Screen pictures in the browser: the page's own PNG encoder writes them; the text cells beside them.
#include <emscripten.h>

#include <fstream>
#include <vector>

#include "platform/png_writer.h"
#include "platform/screen.h"

namespace klux {

// 0 when written, 1 when the file cannot be written, 2 without a page.
EM_JS(int, klux_page_write_png, (const unsigned char* rgba, int w, int h, const char* path), {
  if (typeof document === 'undefined') return 2;
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + w * h * 4)), w, h);
  canvas.getContext('2d').putImageData(image, 0, 0);
  const text = atob(canvas.toDataURL('image/png').split(',')[1]);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  try {
    FS.writeFile(UTF8ToString(path), bytes);
  } catch (e) {
    return 1;
  }
  return 0;
});

std::string WriteScreenPng(const Screen& screen, const std::string& path) {
  const int w = screen.Width(), h = screen.Height();
  std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
  const auto& pal = screen.Palette();
  unsigned char* out = rgba.data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x, out += 4) {
      const Rgb c = pal[screen.At(x, y) & 15];
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = 255;
    }
  }
  switch (klux_page_write_png(rgba.data(), w, h, path.c_str())) {
    case 0: return {};
    case 1: return "the file cannot be written";
    default: return "no page to encode PNG";
  }
}

// The page's files are in its memory: nothing else writes them meanwhile.
std::string WriteCellDump(const std::string& text, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (out) out << text;
  return out ? "" : "the file cannot be written";
}

}  // namespace klux

// A page printed on the PDF printer, rendered by poppler, against the same
// page drawn by cairo as the preview draws it: the same GDI calls on a
// pixel surface mapped from the printer's pixels. They must come out nearly
// the same: text where it was, rules and backgrounds where they were.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/internal/surface_dc.h"
#include "tests/drivers/pdf_driver_fixture.h"

namespace drivertest {
namespace {

constexpr int kPreviewDpi = 72;

// The page: text in two faces, an underlined line, a right-to-left line, a
// coloured background, a rule and a framed box, in the printer's pixels.
void DrawPage(HDC hdc) {
  LOGFONT lf{};
  lf.lfHeight = -50; // 12 points at 300 dpi
  lf.lfWeight = FW_NORMAL;
  std::strcpy(lf.lfFaceName, "Liberation Serif");
  HFONT serif = CreateFontIndirect(&lf);
  std::strcpy(lf.lfFaceName, "Liberation Mono");
  lf.lfUnderline = 1;
  HFONT mono = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(hdc, serif);
  const auto line = [hdc](int x, int y, const char *text) {
    TextOut(hdc, x, y, text, static_cast<int>(std::strlen(text)));
  };
  line(0, 0, "The quick brown fox jumps over the lazy dog, office affinity.");
  line(0, 70, "Caf\xc3\xa9 na\xc3\xafve \xe2\x80\x94 \xe2\x82\xac 12.50");
  SetTextAlign(hdc, TA_RTLREADING);
  line(600, 140, "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d");
  SetTextAlign(hdc, TA_LEFT);
  SelectObject(hdc, mono);
  line(0, 210, "underlined mono 0123456789");
  SetBkColor(hdc, RGB(120, 160, 230));
  line(0, 280, "on a coloured background");
  SetBkColor(hdc, RGB(255, 255, 255));
  SelectObject(hdc, GetStockObject(BLACK_BRUSH));
  PatBlt(hdc, 0, 360, 1800, 6, PATCOPY);
  SelectObject(hdc, GetStockObject(GRAY_BRUSH));
  Rectangle(hdc, 100, 420, 700, 700);
  SelectObject(hdc, old);
  DeleteObject(serif);
  DeleteObject(mono);
}

// A PGM image (P5, 8 bits) as pdftoppm -gray writes it.
struct Gray {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Gray ReadPgm(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  Gray g;
  in >> magic >> g.width >> g.height >> max;
  in.get();
  g.pixels.resize(static_cast<std::size_t>(g.width) * g.height);
  in.read(reinterpret_cast<char *>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
  if (magic != "P5" || max != 255 || !in)
    g.width = g.height = 0;
  return g;
}

// The share of one image's ink (dark pixels) that the other has within a
// pixel: antialiasing differs between the two renderers, places do not.
double InkFoundIn(const Gray &a, const Gray &b) {
  long ink = 0, found = 0;
  for (int y = 1; y + 1 < a.height; ++y) {
    for (int x = 1; x + 1 < a.width; ++x) {
      if (a.at(x, y) >= 128)
        continue;
      ++ink;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = b.at(x + dx, y + dy) < 160;
      found += near ? 1 : 0;
    }
  }
  return ink > 0 ? static_cast<double>(found) / ink : 0;
}

long Ink(const Gray &g) {
  long n = 0;
  for (unsigned char p : g.pixels)
    n += p < 128 ? 1 : 0;
  return n;
}

TEST_F(PdfDriverTest, APrintedPageRendersAsItsPreviewDoes) {
  setKey("paper", "Letter");
  HDC printer = CreateDC("PDF", "PDF Printer", "PDF:", nullptr);
  ASSERT_NE(printer, 0u);
  const int width = GetDeviceCaps(printer, HORZRES), height = GetDeviceCaps(printer, VERTRES);
  const int dpi = GetDeviceCaps(printer, LOGPIXELSX);
  ASSERT_EQ(dpi, 300);
  ASSERT_GT(Escape(printer, STARTDOC, 4, "page", nullptr), 0);
  DrawPage(printer);
  ASSERT_GT(Escape(printer, NEWFRAME, 0, nullptr, nullptr), 0);
  ASSERT_GT(Escape(printer, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(printer);

  // The preview's way: a surface of the printable area, mapped from the
  // printer's pixels.
  const int w = width * kPreviewDpi / dpi, h = height * kPreviewDpi / dpi;
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h, 0xFFFFFFFF);
  HDC surface = win::internal::CreateSurfaceDC(reinterpret_cast<BYTE *>(argb.data()), w, h, w * 4);
  ASSERT_NE(surface, 0u);
  SetMapMode(surface, MM_ANISOTROPIC);
  SetWindowExt(surface, width, height);
  SetViewportExt(surface, w, h);
  DrawPage(surface);
  DeleteDC(surface);
  Gray preview{w, h, {}};
  for (std::uint32_t p : argb) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    preview.pixels.push_back(static_cast<unsigned char>((r * 299 + g * 587 + b * 114) / 1000));
  }

  // The printable area of the sheet, a quarter inch in.
  const std::string out = (root_ / "render").string();
  const int border = kPreviewDpi / 4;
  std::ostringstream command;
  command << "pdftoppm -r " << kPreviewDpi << " -gray -singlefile -x " << border << " -y " << border
          << " -W " << w << " -H " << h << " " << Quoted((out_ / "page.pdf").string()) << " "
          << Quoted(out) << " 2>&1";
  EXPECT_EQ(Shell(command.str()), "");
  const Gray printed = ReadPgm(out + ".pgm");
  ASSERT_EQ(printed.width, w);
  ASSERT_EQ(printed.height, h);

  EXPECT_GT(Ink(preview), 3000) << "the page has something on it";
  EXPECT_NEAR(static_cast<double>(Ink(printed)) / Ink(preview), 1.0, 0.15);
  EXPECT_GT(InkFoundIn(printed, preview), 0.95);
  EXPECT_GT(InkFoundIn(preview, printed), 0.95);
  // The coloured background and the grey box, lighter than ink, match too.
  long difference = 0;
  for (std::size_t i = 0; i < preview.pixels.size(); ++i)
    difference += std::abs(preview.pixels[i] - printed.pixels[i]);
  EXPECT_LT(static_cast<double>(difference) / static_cast<double>(preview.pixels.size()), 4.0);
}

} // namespace
} // namespace drivertest

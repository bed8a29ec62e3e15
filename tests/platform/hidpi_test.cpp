// Drawing at a device pixel ratio: the program works in logical pixels, the
// image gets ratio times as many, and text is drawn at the image's own
// resolution with the extents it has at ratio 1.
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/user/backend_window.h"
#include "tests/platform/gdi_fixture.h"
#include "tests/platform/user_fixture.h"

namespace {

// The logical size of the plain surfaces.
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr char kSample[] = "Hamburgefonstiv, 0123456789";

struct InkBox {
  int left = -1, top = -1, right = -1, bottom = -1; // right and bottom included
  int dark = 0;
};

InkBox InkOf(const BYTE *bytes, int width, int height, int stride) {
  InkBox box;
  for (int y = 0; y < height; ++y) {
    const auto *row = reinterpret_cast<const std::uint32_t *>(bytes + y * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      if ((((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3 >= 128)
        continue;
      ++box.dark;
      if (box.left < 0 || x < box.left)
        box.left = x;
      if (x > box.right)
        box.right = x;
      if (box.top < 0)
        box.top = y;
      box.bottom = y;
    }
  }
  return box;
}

// Pixels that are neither white nor black: the antialiased edges.
int GreyPixels(Pixels &pixels) {
  int grey = 0;
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) {
      const std::uint32_t p = pixels.At(x, y) & 0xFFFFFF;
      grey += p != 0 && p != 0xFFFFFF ? 1 : 0;
    }
  return grey;
}

// Aligned 2 x 2 blocks whose four pixels are not all the same: an image
// scaled up from half its resolution has none.
int MixedBlocks(Pixels &pixels) {
  int mixed = 0;
  for (int y = 0; y + 1 < pixels.Height(); y += 2)
    for (int x = 0; x + 1 < pixels.Width(); x += 2) {
      const std::uint32_t p = pixels.At(x, y);
      mixed += pixels.At(x + 1, y) != p || pixels.At(x, y + 1) != p || pixels.At(x + 1, y + 1) != p
                   ? 1
                   : 0;
    }
  return mixed;
}

// One surface context at a ratio, over an image of ratio times the pixels.
struct ScaledSurface {
  explicit ScaledSurface(double ratio)
      : pixels(internal::DevicePixels(kWidth, ratio), internal::DevicePixels(kHeight, ratio)),
        hdc(internal::CreateSurfaceDC(pixels.Bytes(), pixels.Width(), pixels.Height(),
                                      pixels.Stride(), ratio)) {}
  ~ScaledSurface() { DeleteDC(hdc); }
  ScaledSurface(const ScaledSurface &) = delete;
  ScaledSurface &operator=(const ScaledSurface &) = delete;
  Pixels pixels;
  HDC hdc;
};

class SurfaceAtRatio : public ::testing::TestWithParam<double> {};

TEST_P(SurfaceAtRatio, CapsAreLogicalAndTheImageHoldsRatioTimesThePixels) {
  const double ratio = GetParam();
  ScaledSurface surface(ratio);
  ASSERT_NE(surface.hdc, 0u);
  EXPECT_EQ(surface.pixels.Width(), static_cast<int>(std::ceil(kWidth * ratio)));
  EXPECT_EQ(surface.pixels.Height(), static_cast<int>(std::ceil(kHeight * ratio)));
  EXPECT_EQ(GetDeviceCaps(surface.hdc, HORZRES), kWidth);
  EXPECT_EQ(GetDeviceCaps(surface.hdc, VERTRES), kHeight);
  EXPECT_EQ(GetDeviceCaps(surface.hdc, LOGPIXELSY), 96);
}

// Line breaks depend on extents: they must not move with the ratio.
TEST_P(SurfaceAtRatio, TextExtentsAndMetricsAreThoseOfRatioOne) {
  ScaledSurface plain(1.0);
  ScaledSurface scaled(GetParam());
  for (HDC hdc : {plain.hdc, scaled.hdc}) {
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExt(hdc, 2400, 3150);
    SetViewportExt(hdc, kWidth, kHeight);
  }
  ScopedFont a(plain.hdc, MakeFont("Arial", 120, 50));
  ScopedFont b(scaled.hdc, MakeFont("Arial", 120, 50));
  TEXTMETRIC ta{}, tb{};
  ASSERT_TRUE(GetTextMetrics(plain.hdc, &ta));
  ASSERT_TRUE(GetTextMetrics(scaled.hdc, &tb));
  EXPECT_EQ(tb.tmHeight, ta.tmHeight);
  EXPECT_EQ(tb.tmAveCharWidth, ta.tmAveCharWidth);
  const int n = static_cast<int>(sizeof kSample - 1);
  EXPECT_EQ(GetTextExtent(scaled.hdc, kSample, n), GetTextExtent(plain.hdc, kSample, n));
  // Where a line is cut: the same number of bytes fit in the same width.
  int fitPlain = 0, fitScaled = 0;
  SIZE unused{};
  GetTextExtentExPoint(plain.hdc, kSample, n, 700, &fitPlain, nullptr, &unused);
  GetTextExtentExPoint(scaled.hdc, kSample, n, 700, &fitScaled, nullptr, &unused);
  EXPECT_GT(fitPlain, 0);
  EXPECT_LT(fitPlain, n);
  EXPECT_EQ(fitScaled, fitPlain);
}

// A fill lands on whole image pixels, also where a logical edge falls
// between two of them (11 x 1.5 = 16.5).
TEST_P(SurfaceAtRatio, FillsHaveSharpEdges) {
  const double ratio = GetParam();
  ScaledSurface surface(ratio);
  SelectObject(surface.hdc, GetStockObject(BLACK_BRUSH));
  ASSERT_TRUE(PatBlt(surface.hdc, 11, 21, 31, 41, PATCOPY));
  EXPECT_EQ(GreyPixels(surface.pixels), 0);
  const int w = static_cast<int>(std::lround(42 * ratio) - std::lround(11 * ratio));
  const int h = static_cast<int>(std::lround(62 * ratio) - std::lround(21 * ratio));
  EXPECT_EQ(surface.pixels.Dark(), w * h);
  SelectObject(surface.hdc, GetStockObject(WHITE_BRUSH));
}

// Text covers ratio times the pixels it covers at ratio 1, drawn from the
// outlines at that size rather than scaled up.
TEST_P(SurfaceAtRatio, TextIsDrawnAtTheImageResolution) {
  const double ratio = GetParam();
  ScaledSurface plain(1.0);
  ScaledSurface scaled(ratio);
  const int n = static_cast<int>(sizeof kSample - 1);
  for (ScaledSurface *s : {&plain, &scaled}) {
    ScopedFont font(s->hdc, MakeFont("Arial", -20));
    SetBkMode(s->hdc, TRANSPARENT);
    ASSERT_TRUE(TextOut(s->hdc, 10, 50, kSample, n));
  }
  const InkBox one = InkOf(plain.pixels.Bytes(), plain.pixels.Width(), plain.pixels.Height(),
                           plain.pixels.Stride());
  const InkBox box = InkOf(scaled.pixels.Bytes(), scaled.pixels.Width(), scaled.pixels.Height(),
                           scaled.pixels.Stride());
  ASSERT_GT(one.dark, 0);
  EXPECT_NEAR(box.left, one.left * ratio, ratio + 1);
  EXPECT_NEAR(box.right, one.right * ratio, ratio + 1);
  EXPECT_NEAR(box.top, one.top * ratio, ratio + 1);
  EXPECT_NEAR(box.bottom, one.bottom * ratio, ratio + 1);
  if (ratio == 2.0) {
    // Ink in 2 x 2 blocks would be a doubled ratio-1 image.
    EXPECT_GT(MixedBlocks(scaled.pixels), one.dark / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, SurfaceAtRatio, ::testing::Values(1.0, 1.5, 2.0));

TEST(SurfaceRatio, RatiosThatLeaveNoPixelAreRefused) {
  Pixels pixels(10, 10);
  for (double ratio : {0.0, -1.0, double(NAN), double(INFINITY), 20.0})
    EXPECT_EQ(internal::CreateSurfaceDC(pixels.Bytes(), 10, 10, 40, ratio), 0u) << ratio;
}

// A window at the ratio QT_SCALE_FACTOR sets (ctest runs these at 1, 1.5
// and 2): its backing image and its paint context follow the ratio.
class WindowAtRatio : public usertest::UserTest {
protected:
  static double Ratio() {
    const char *factor = std::getenv("QT_SCALE_FACTOR");
    return factor != nullptr && *factor != '\0' ? std::atof(factor) : 1.0;
  }
  static RECT ClientOf(HWND hwnd) {
    test::PumpMessages();
    RECT client{};
    GetClientRect(hwnd, &client);
    return client;
  }
};

TEST_F(WindowAtRatio, TheBackingImageHasTheWindowsRatio) {
  HWND hwnd = MakeWindow();
  const RECT client = ClientOf(hwnd);
  ASSERT_GT(client.right, 0);
  qt::Surface surface{};
  ASSERT_TRUE(qt::NativeSurface(*internal::LookupWindow(hwnd), &surface));
  EXPECT_DOUBLE_EQ(surface.ratio, Ratio());
  EXPECT_EQ(surface.width, static_cast<int>(std::ceil(client.right * Ratio())));
  EXPECT_EQ(surface.height, static_cast<int>(std::ceil(client.bottom * Ratio())));

  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hwnd, &ps);
  ASSERT_NE(hdc, 0u);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), client.right);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), client.bottom);
  EndPaint(hwnd, &ps);
}

// The same text on the window and on a plain ratio-1 image: the same extent,
// and ink ratio times as large on the window's image.
TEST_F(WindowAtRatio, APaintDrawsTextAtTheRatioWithUnchangedExtents) {
  HWND hwnd = MakeWindow();
  const RECT client = ClientOf(hwnd);
  Pixels reference(client.right, client.bottom);
  HDC plain =
      internal::CreateSurfaceDC(reference.Bytes(), client.right, client.bottom, reference.Stride());
  ASSERT_NE(plain, 0u);
  const int n = static_cast<int>(sizeof kSample - 1);
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hwnd, &ps);
  ASSERT_NE(hdc, 0u);
  DWORD extent[2] = {};
  int i = 0;
  for (HDC target : {plain, hdc}) {
    ScopedFont font(target, MakeFont("Arial", -20));
    PatBlt(target, 0, 0, client.right, client.bottom, PATCOPY);
    SetBkMode(target, TRANSPARENT);
    TextOut(target, 10, 50, kSample, n);
    extent[i++] = GetTextExtent(target, kSample, n);
  }
  EndPaint(hwnd, &ps);
  DeleteDC(plain);
  EXPECT_EQ(extent[1], extent[0]);

  qt::Surface surface{};
  ASSERT_TRUE(qt::NativeSurface(*internal::LookupWindow(hwnd), &surface));
  const InkBox box = InkOf(surface.pixels, surface.width, surface.height, surface.stride);
  const InkBox one =
      InkOf(reference.Bytes(), reference.Width(), reference.Height(), reference.Stride());
  ASSERT_GT(one.dark, 0);
  const double ratio = Ratio();
  EXPECT_NEAR(box.left, one.left * ratio, ratio + 1);
  EXPECT_NEAR(box.right, one.right * ratio, ratio + 1);
  EXPECT_NEAR(box.top, one.top * ratio, ratio + 1);
  EXPECT_NEAR(box.bottom, one.bottom * ratio, ratio + 1);
}

} // namespace

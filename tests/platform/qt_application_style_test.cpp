// The application's style asks for the menu bar's extension icons only when
// they are first drawn; drawn, they are the chosen style's own, at every
// device pixel ratio.
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QToolButton>

#include "tests/platform/user_fixture.h"

namespace usertest {
namespace {

constexpr QSize kIconSize(16, 16);

QStyle *ChosenStyle() {
  auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
  return proxy != nullptr ? proxy->baseStyle() : nullptr;
}

// The icon drawn by QIcon::paint into an image of size at ratio.
QImage Painted(const QIcon &icon, qreal ratio) {
  QImage image(kIconSize * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(QPoint(0, 0), kIconSize));
  return image;
}

struct IconCase {
  const char *name;
  QStyle::StandardPixmap which;
  qreal ratio;
};

class ExtensionIcon : public UserTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(ExtensionIcon, IsTheChosenStylesOwn) {
  const IconCase &c = GetParam();
  HMENU menu = LoadMenu(Instance(), "TestMenu");
  MakeWindow(WS_OVERLAPPEDWINDOW, 0, menu); // the application, styled
  QStyle *chosen = ChosenStyle();
  ASSERT_NE(chosen, nullptr) << "the application's style wraps none";
  const QIcon own = chosen->standardIcon(c.which);
  const QIcon deferred = QApplication::style()->standardIcon(c.which);
  const QImage expected = own.pixmap(kIconSize, c.ratio).toImage();
  ASSERT_FALSE(expected.isNull());
  const QImage pixmap = deferred.pixmap(kIconSize, c.ratio).toImage();
  EXPECT_EQ(pixmap.size(), expected.size());
  EXPECT_EQ(pixmap, expected);
  EXPECT_EQ(deferred.actualSize(kIconSize), own.actualSize(kIconSize));
  EXPECT_EQ(Painted(deferred, c.ratio), Painted(own, c.ratio));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionIcon,
    ::testing::Values(IconCase{"horizontal", QStyle::SP_ToolBarHorizontalExtensionButton, 1},
                      IconCase{"horizontal_x2", QStyle::SP_ToolBarHorizontalExtensionButton, 2},
                      IconCase{"horizontal_x1_5", QStyle::SP_ToolBarHorizontalExtensionButton, 1.5},
                      IconCase{"vertical", QStyle::SP_ToolBarVerticalExtensionButton, 1},
                      IconCase{"vertical_x2", QStyle::SP_ToolBarVerticalExtensionButton, 2}),
    [](const ::testing::TestParamInfo<IconCase> &info) { return std::string(info.param.name); });

using ApplicationStyle = UserTest;

// The button the menu bar shows when its menus do not fit carries the icon.
TEST_F(ApplicationStyle, TheMenuBarsExtensionButtonDrawsItsIcon) {
  HMENU menu = LoadMenu(Instance(), "TestMenu");
  MakeWindow(WS_OVERLAPPEDWINDOW, 0, menu);
  QToolButton *button = nullptr;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *bar = top->findChild<QMenuBar *>(); bar != nullptr)
      button = bar->findChild<QToolButton *>();
  ASSERT_NE(button, nullptr);
  QStyle *chosen = ChosenStyle();
  ASSERT_NE(chosen, nullptr);
  const QIcon own =
      chosen->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, button);
  EXPECT_EQ(button->icon().pixmap(kIconSize).toImage(), own.pixmap(kIconSize).toImage());
}

// Every other icon comes from the chosen style as it stands.
TEST_F(ApplicationStyle, OtherIconsPassThrough) {
  MakeWindow();
  QStyle *chosen = ChosenStyle();
  ASSERT_NE(chosen, nullptr);
  for (QStyle::StandardPixmap which : {QStyle::SP_MessageBoxWarning, QStyle::SP_DirIcon}) {
    const QImage expected = chosen->standardIcon(which).pixmap(kIconSize).toImage();
    EXPECT_EQ(QApplication::style()->standardIcon(which).pixmap(kIconSize).toImage(), expected)
        << which;
  }
}

} // namespace
} // namespace usertest

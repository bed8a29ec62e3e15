// What a message box shows: the icon of its style, the text and the buttons.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <string>

#include "platform/qt/backend_state.h"
#include "platform/qt/text_codec.h"
#include "platform/user/backend_message_box.h"
#include "platform/user/user.h"

namespace win::qt {
namespace {

// Fills a message box's client surface with icon, text and buttons, then sizes and places its
// frame. A clicked button posts WM_COMMAND with its id to the box. Each button carries its id as a
// property, and the index of the focused one is a property of the surface; the focus functions
// work from these two. BuildMessageBox has to run first, since without buttons FocusedBoxButton
// returns 0 and MoveBoxFocus does nothing.
constexpr char kButtonProperty[] = "korvanelButton";
constexpr char kFocusProperty[] = "korvanelFocusedButton";

// The mask keeps only the icon bits of the style. SP_CustomBase stands for no icon, and
// BuildMessageBox tests for it.
QStyle::StandardPixmap IconOf(UINT style) {
  switch (style & 0xF0) {
  case MB_ICONHAND:
    return QStyle::SP_MessageBoxCritical;
  case MB_ICONQUESTION:
    return QStyle::SP_MessageBoxQuestion;
  case MB_ICONEXCLAMATION:
    return QStyle::SP_MessageBoxWarning;
  case MB_ICONASTERISK:
    return QStyle::SP_MessageBoxInformation;
  default:
    return QStyle::SP_CustomBase;
  }
}

// Turns CR LF and a lone CR into a single line feed: "a\r\nb" becomes "a\nb", as the LF after a CR
// is skipped. A lone LF passes through unchanged.
std::string WithLineBreaks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

struct ButtonSpec {
  int id;
  const char *label;
};

// The order of each list is the order on screen and the order the focus index counts in. A button
// set that is not listed gets a single OK.
std::vector<ButtonSpec> ButtonsOf(UINT style) {
  switch (style & 0x0F) {
  case MB_OKCANCEL:
    return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
  case MB_YESNO:
    return {{IDYES, "Yes"}, {IDNO, "No"}};
  default:
    return {{IDOK, "OK"}};
  }
}

// Finds the buttons by their id property, in the order they were created, which is the order of
// ButtonsOf. The stored focus index depends on that order.
std::vector<QPushButton *> Buttons(const internal::WindowRecord &box) {
  std::vector<QPushButton *> buttons;
  NativeWindow *native = Native(box.hwnd);
  if (native == nullptr || native->surface == nullptr)
    return buttons;
  for (QPushButton *b : native->surface->findChildren<QPushButton *>())
    if (b->property(kButtonProperty).isValid())
      buttons.push_back(b);
  return buttons;
}

} // namespace

// Returns false, with nothing built, when the box has no native window, surface or frame.
bool BuildMessageBox(const internal::WindowRecord &box, std::string_view text, UINT style) {
  NativeWindow *native = Native(box.hwnd);
  if (native == nullptr || native->surface == nullptr || native->frame == nullptr)
    return false;
  ClientSurface *surface = native->surface;
  // Every widget below is owned by the surface through Qt's parent tree.
  auto *grid = new QGridLayout(surface);
  grid->setContentsMargins(18, 18, 18, 12);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(14);
  if (QStyle::StandardPixmap icon = IconOf(style); icon != QStyle::SP_CustomBase) {
    auto *iconLabel = new QLabel(surface);
    int side = surface->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    iconLabel->setPixmap(surface->style()->standardIcon(icon).pixmap(side, side));
    iconLabel->setAlignment(Qt::AlignTop);
    grid->addWidget(iconLabel, 0, 0);
  }
  auto *label = new QLabel(FromLayerText(WithLineBreaks(text)), surface);
  // Without this Qt would guess the format, and text that looks like HTML would be shown as
  // markup.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Has to follow the call above, because making the text selectable with the mouse also lets the
  // label take the focus on a click.
  label->setFocusPolicy(Qt::NoFocus);
  // The text stays in column 1 with or without an icon, and the button row below spans both
  // columns.
  grid->addWidget(label, 0, 1);
  auto *row = new QHBoxLayout();
  // Equal stretches before and after the buttons keep them centred in the row.
  row->addStretch();
  for (const ButtonSpec &entry : ButtonsOf(style)) {
    auto *button = new QPushButton(QString::fromUtf8(entry.label), surface);
    button->setProperty(kButtonProperty, entry.id);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked, button, [hwnd = box.hwnd, id = entry.id] {
      PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
    });
    row->addWidget(button);
  }
  row->addStretch();
  grid->addLayout(row, 1, 0, 1, 2);

  Frame *frame = native->frame;
  // The width is at least 220 and the height is the layout's own: a hint of 150 by 90 becomes 220
  // by 90, while 400 by 90 stays.
  QSize size = grid->totalSizeHint().expandedTo(QSize(220, 0));
  frame->setFixedSize(size);
  frame->Arrange();
  // Centred over the owner, or on the screen.
  QWidget *owner = frame->parentWidget();
  // A hidden owner is passed over for the primary screen, and a fixed 800 by 600 area stands in
  // when there is no screen.
  QRect area = owner != nullptr && owner->isVisible()
                   ? owner->frameGeometry()
                   : (QGuiApplication::primaryScreen() != nullptr
                          ? QGuiApplication::primaryScreen()->availableGeometry()
                          : QRect(0, 0, 800, 600));
  // Half the size is taken off the centre to get the top left corner: a 220 by 90 box in an 800 by
  // 600 area at the origin, centre (399, 299), goes to (289, 254).
  frame->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
  return true;
}

// The box keeps which button has the focus itself: every key reaches the
// box as a message, and the window may not be active yet when it first asks.
int FocusedBoxButton(const internal::WindowRecord &box) {
  std::vector<QPushButton *> buttons = Buttons(box);
  NativeWindow *native = Native(box.hwnd);
  if (buttons.empty() || native == nullptr || native->surface == nullptr)
    return 0;
  QVariant index = native->surface->property(kFocusProperty);
  // No index is stored until MoveBoxFocus has run, and 0 then tells the caller that no button has
  // the focus.
  if (!index.isValid() || index.toInt() >= static_cast<int>(buttons.size()))
    return 0;
  return buttons[static_cast<std::size_t>(index.toInt())]->property(kButtonProperty).toInt();
}

// Moves the focus by step buttons, wrapping at both ends; a step of 0 goes to the first button.
void MoveBoxFocus(const internal::WindowRecord &box, int step) {
  std::vector<QPushButton *> buttons = Buttons(box);
  NativeWindow *native = Native(box.hwnd);
  if (buttons.empty() || native == nullptr || native->surface == nullptr)
    return;
  int count = static_cast<int>(buttons.size());
  QVariant index = native->surface->property(kFocusProperty);
  int current = index.isValid() ? index.toInt() : 0;
  // In C++ the remainder of a negative number is negative, so count is added before the second
  // remainder. With two buttons, stepping -1 from 0 gives -1, then 1, the last button.
  int next = step == 0 ? 0 : ((current + step) % count + count) % count;
  native->surface->setProperty(kFocusProperty, next);
  buttons[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
}

} // namespace win::qt

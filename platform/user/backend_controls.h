// The Qt widgets behind the built-in control classes, which the back end
// makes. The class procedures of the USER module own the controls' behaviour
// and this interface; the widgets show the state and report what the user
// did to them through the callbacks they are made with.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

class QString;
class QWidget;

namespace win::qt {

// What a widget reports: never a change that the layer made itself (setting
// a list's selection, a button's check).
struct ControlEvents {
  std::function<void()> clicked;       // a button was clicked
  std::function<void()> changed;       // an edit's text, a list's selection
  std::function<void()> doubleClicked; // a list entry
};

// Text typed into a control, as the layer keeps it (UTF-8 bytes).
std::string FromDisplay(const QString &text);

// Buttons: push, default push, check box, radio button, group box, owner-drawn.
// Check boxes and radio buttons never change their own check.
QWidget *CreateButtonWidget(DWORD style, std::string_view text, QWidget *parent,
                            ControlEvents events);
void SetButtonText(QWidget *button, std::string_view text);
void SetButtonCheck(QWidget *button, int check);
int ButtonCheck(QWidget *button);
void SetButtonPushed(QWidget *button, bool pushed);
// Owner-drawn buttons show an image of their own, drawn through a callback.
// The image is at the button's device pixel ratio: width and height count its
// pixels, ratio of them make one logical pixel.
using OwnerDraw =
    std::function<void(BYTE *pixels, int width, int height, int stride, double ratio)>;
void SetOwnerDraw(QWidget *button, OwnerDraw draw);
// Draws the image again at once (also when the control is resized).
void RedrawOwnerDraw(QWidget *button);

// Static text. A text too long for the control is shortened in the middle.
QWidget *CreateStaticWidget(std::string_view text, QWidget *parent);
void SetStaticText(QWidget *label, std::string_view text);

// Edits. The limit holds for typed and pasted input only.
QWidget *CreateEditWidget(DWORD style, std::string_view text, QWidget *parent,
                          ControlEvents events);
std::string EditText(QWidget *edit);
void SetEditText(QWidget *edit, std::string_view text);
void SetEditLimit(QWidget *edit, int characters);         // 0: no limit
void SetEditSelection(QWidget *edit, int start, int end); // end -1: to the end
bool EditHasSelection(QWidget *edit);
void DeleteEditSelection(QWidget *edit);

// List boxes. Entries keep their bytes; a sorted list compares them without
// regard to case, punctuation before digits and letters.
QWidget *CreateListWidget(DWORD style, QWidget *parent, ControlEvents events);
int ListAdd(QWidget *list, std::string_view text); // the index it landed at
void ListReset(QWidget *list);
int ListCount(QWidget *list);
std::string ListText(QWidget *list, int index);
// The value kept with an entry (LB_SETITEMDATA); false or nullopt for no entry.
bool ListSetData(QWidget *list, int index, std::intptr_t value);
std::optional<std::intptr_t> ListData(QWidget *list, int index);
int ListSelection(QWidget *list);          // -1 for none
void ListSelect(QWidget *list, int index); // -1 clears; no notification
int ListFindPrefix(QWidget *list, std::string_view prefix, int start);

// The dialog font and its base units: average character width and height.
void DialogBaseUnits(int *width, int *height);
void ApplyDialogFont(QWidget *widget);

} // namespace win::qt

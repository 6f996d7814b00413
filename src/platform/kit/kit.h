#pragma once
// The text window kit in one include: windows over the graphics screen
// (window_kit.h), the menu bar (menu_bar.h), dialogs with list boxes, text
// fields and buttons (dialog.h), the pick list (pick_list.h) and the text
// viewer (text_viewer.h).
//
// A dialog is written as: open a Window, print its texts, add its items to a
// Dialog, then loop over Dialog::Wait() until the event that ends it; the
// Window closing gives back the screen under it.
#include "platform/kit/dialog.h"
#include "platform/kit/menu_bar.h"
#include "platform/kit/pick_list.h"
#include "platform/kit/text_viewer.h"
#include "platform/kit/window_kit.h"

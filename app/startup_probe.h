// Debugging aids for checking the window from outside, driven by the environment:
//   KORIMO_QUIT_AFTER_PAINT=1   end the process as soon as the main window has been painted
//                               once (nothing is closed or written)
//   KORIMO_SCREENSHOT=FILE      after the first paint, save a picture of the screen and quit
//   KORIMO_SCREENSHOT_MENU=N    before that picture, open top-level menu N (0 = first)
#pragma once

class QMainWindow;

namespace korimo {

void installStartupProbe(QMainWindow &window);

} // namespace korimo

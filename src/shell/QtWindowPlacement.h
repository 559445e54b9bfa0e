#pragma once
// Keeps every window and dialog of the program inside the screen when it opens.

namespace brinvale {

// Watches the application's windows as they are shown; calling it again adds nothing.
void KeepWindowsOnScreen();

}  // namespace brinvale

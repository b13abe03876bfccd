#pragma once

// A run without a screen to show windows on: Qt's offscreen or minimal
// platform. There every message box is written to standard error and takes
// its default button, and a chooser answers Cancel, so a script run never
// waits for a user.
bool IsHeadlessPlatform();

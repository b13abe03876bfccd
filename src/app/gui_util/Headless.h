#pragma once

#include <QString>

// A run without a screen to show windows on: Qt's offscreen or minimal
// platform. There every message box is written to standard error and takes
// its default button, and a chooser answers Cancel, so a script run never
// waits for a user.
bool IsHeadlessPlatform();

// Writes "caption: text" and the answer taken on standard error, for a run
// that nobody watches; an empty caption is the application's name.
void WriteHeadlessAnswer(const QString& caption, const QString& text, const QString& answer);

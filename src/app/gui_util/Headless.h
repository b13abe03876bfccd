#pragma once

#include <QString>

// Writes "heading: text" and the answer taken on standard error, for a
// question nobody can answer in a headless run; an empty heading is the
// application's name.
void WriteHeadlessAnswer(const QString& heading, const QString& text, const QString& answer);

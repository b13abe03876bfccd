#pragma once

#include <QStringList>

// Engine objects of the upper levels by the components of a path split at
// "/": the library set's library of the library component, its cell, its
// view. NULL when a level is missing.
void* FindEngineLibrary(const QStringList& parts);
void* FindEngineCell(const QStringList& parts);
void* FindEngineView(const QStringList& parts);

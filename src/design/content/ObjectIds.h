#pragma once

#include "app/toolframe/TDalContentArray.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Object ids: the texts by which the schematic widget knows design objects,
// one line of words separated by blanks, a keyword and fields, names
// relative to the content shown (the context). Each kind writes its id with
// GetObjectId and reads one with SetFromObjectId.

// Contents that belong to the caller.
using TDalOwnedContents = std::vector<std::unique_ptr<TDalContentBase>>;

// Blanks trimmed, one "{" at the start and one "}" at the end removed,
// trimmed again.
QString StripBraces(const QString& text);
// The words of an id, split at single blanks and trimmed (two blanks in a
// row give an empty word).
QStringList SplitObjectId(const QString& id);
// Appends the contents an id names below the context; TRUE when its main
// object resolved (wire segments: always TRUE).
bool CreateContentsFromObjectId(const TDalContentBase* context, TDalOwnedContents& results,
                                const QString& id);
// The contents of the records of an engine highlight path (an ls list of
// records), without repeats, the instances around the first one first;
// FALSE without a path.
bool CreateContentsFromHighlightPath(TDalContentArray<>& contents, const TDalContentBase* context,
                                     lsList path);

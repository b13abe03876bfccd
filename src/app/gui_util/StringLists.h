#pragma once

#include <QString>
#include <QStringList>

// Text lists: splitting a text at a separator and joining a list into a text.
// Results are appended to the caller's list or text, never cleared first.

// Appends the pieces of text between separators. Quote-aware splitting keeps
// a part in '"' or '\'' (quotes included) in one piece; a text ending in a
// separator has no empty last piece.
void SplitString(const QString& text, QStringList& out, QChar separator, bool trim, bool quoteAware,
                 bool dropEmpty);

// Appends list[first, end) to out with separator between the elements; first
// -1 means 0 and end -1 the size. With a wrap width and a wrap text, wrapText
// follows the element at which the summed element lengths pass wrapWidth.
// Returns the end index used.
int JoinStrings(const QStringList& list, QString& out, const QString& separator, bool skipEmpty = false,
                int first = -1, int end = -1, int wrapWidth = 0, const QString* wrapText = nullptr);
int JoinStringsByChar(const QStringList& list, QString& out, QChar separator, bool skipEmpty = false,
                      int first = -1, int end = -1, int wrapWidth = 0, const QString* wrapText = nullptr);

// Sorts in place. Number-aware order reads the part after the last "_" as a
// number: numbers by value, after texts that are no number; the rest without
// case over the whole text. dropDuplicates removes entries equal (exact) to
// their predecessor. Always true.
bool SortStringArray(QStringList& list, bool numberAware, bool dropDuplicates);

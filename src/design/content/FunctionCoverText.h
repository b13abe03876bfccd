#pragma once

#include <QString>
#include <QStringList>

struct hier_sfamily;

// The Boolean function the engine keeps for an instance, as text: a sum of
// products over the inputs, "(a * ~b) + (c)". A literal whose word lies
// beyond the words of its cube counts as absent.
QString FormatCover(const hier_sfamily& cover, const QStringList& inputs);
// Appends the text as lines of about 33 characters, split in front of a "+"
// near that length; every line after the first begins with a tab.
void AppendWrappedEquation(QStringList& lines, const QString& text);

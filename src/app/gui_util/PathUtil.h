#pragma once

#include <QDateTime>
#include <QString>

// File-name functions. Separators are "/" and "\" unless one is passed; a
// separator of QChar() means "either". Only the functions that say so touch
// the file system.

// Last position of sep; for either, the last "/" and only without one the
// last "\". -1 when none.
qsizetype FindLastSeparator(const QString& path, QChar sep = QChar());
QString GetFileNamePart(const QString& path, QChar sep = QChar());
QString GetFileName(const QString& path);
QString GetDirectoryPart(const QString& path, QChar sep = QChar(), bool keepSeparator = false);
QString GetFileExtension(const QString& path);
QString GetFileBaseName(const QString& path);
QString ChangeExtension(const QString& path, const QString& extension);
QString ReplaceDirectory(const QString& path, const QString& directory);
// Returns the parent (with its trailing separator) and sets name to the last
// component.
QString SplitParentAndName(const QString& path, QString& name);
bool HasPathSeparator(const QString& text);
bool IsAbsolutePath(const QString& path, QChar sep = QChar());
QString MakeAbsolutePath(const QString& path, QChar sep = QChar());
QString CombinePath(const QString& directory, const QString& relative, QChar sep = QChar());
QString MakeAbsolutePathFromCwd(const QString& path);
// Both made absolute from the current directory; the same file when their
// canonical paths are equal (names are case-sensitive here).
bool IsSamePath(const QString& a, const QString& b);
// Every from becomes to (a trailing one is dropped); with quote, a result
// holding a blank is put in double quotes unless it already starts or ends
// with one.
QString ConvertPathSeparators(const QString& text, QChar from = u'\\', QChar to = u'/', bool quote = false);
// Drops leading components until the rest has at most maximum characters and
// marks the cut with "..." and the separator.
QString ShortenPath(const QString& path, int maximum);

// While a file of that name exists, the path becomes dir/base_<counter>.ext
// and the counter goes up; a base already ending in _<n> continues at n+1.
// True when the path changed.
bool MakeUniqueFileName(QString& path, int& counter);
// The path becomes its file name without directory and without a _<n> ending
// of its base name.
void RemoveNumberSuffix(QString& path);

bool IsDirectory(const QString& path);
bool FileExists(const QString& path);
bool GetFileModTime(QDateTime& time, const QString& path);

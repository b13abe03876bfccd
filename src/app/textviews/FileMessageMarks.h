#pragma once

#include <QList>
#include <QString>

class TDocManager;
class TFileMessageIndex;
class THVRDoc;

// How the open text windows follow the per-file message map: a document
// belongs to a file key by its path (name and extension); the transcript
// keeps its own markers and never takes part.

// The open text documents of the file key, the transcript excepted.
QList<THVRDoc*> FindFileDocuments(TDocManager& documents, const QString& key);
// Marks the lines of every file that got reports since the last call.
void MarkChangedFileMessages(TDocManager& documents, TFileMessageIndex& index);
// The file's documents lose their markers and take those the map holds now.
void RemarkFileMessages(TDocManager& documents, const QString& path);
// Every open text document but the transcript loses its markers.
void ClearFileMessageMarks(TDocManager& documents);

#pragma once

#include <QString>
#include <QUrl>

// The files of the install root that the Help menu opens: the video
// tutorial's program and its data, the manuals, the guide and the tips.
class THelpFiles {
public:
    explicit THelpFiles(const QString& installRoot) : m_root(installRoot) {}

    QString GetVideoDemoProgram() const;
    QString GetVideoDemoData() const;
    // The folder of the manuals and one manual in it.
    QString GetManualsFolder() const;
    QString GetManual(const QString& name) const;
    // The guide that Help Contents opens, and the tip file (one tip a line).
    QString GetHelpGuide() const;
    // The guide at a topic (an anchor of it); the guide's top for none.
    QUrl GetHelpTopicUrl(const QString& topic) const;
    QString GetTipFile() const;

    // What the video tutorial lacks: the install root, else the first of its
    // two files that is missing; empty when it can run.
    QString GetVideoDemoNeeds() const;
    QString GetManualNeeds(const QString& name) const;
    QString GetHelpGuideNeeds() const;
    QString GetTipFileNeeds() const;

private:
    QString InRoot(const QString& relative) const;

    QString m_root;
};

/*
 * Builds the paths of the help files under the install root and says which of them is lacking. The
 * path getters only join text, while the methods that report needs test the root first and then
 * the disk, and answer with an empty text when nothing is missing.
 */
#include "app/mainwin/THelpFiles.h"

#include <QFileInfo>

namespace {

const QString kNeedsRoot = QStringLiteral("Needs the install root (QUASMIR)");

QString NeedsFile(const QString& path) {
    // A folder of that name does not count as the file.
    return QFileInfo(path).isFile() ? QString() : QStringLiteral("Needs %1").arg(path);
}

} // namespace

QString THelpFiles::InRoot(const QString& relative) const {
    // Puts one slash between the parts: "/opt/h" and "/opt/h/" both give "/opt/h/doc". An empty
    // root would give "/doc", which is why the needs are tested for it first.
    return m_root.endsWith(QLatin1Char('/')) ? m_root + relative : m_root + QLatin1Char('/') + relative;
}

QString THelpFiles::GetVideoDemoProgram() const {
    return InRoot(QStringLiteral("demo/videodemo/run_demo"));
}

QString THelpFiles::GetVideoDemoData() const {
    return InRoot(QStringLiteral("demo/videodemo/demo.dbd"));
}

QString THelpFiles::GetManualsFolder() const {
    return InRoot(QStringLiteral("doc"));
}

QString THelpFiles::GetManual(const QString& name) const {
    return GetManualsFolder() + QLatin1Char('/') + name;
}

QString THelpFiles::GetHelpGuide() const {
    return GetManual(QStringLiteral("halvaro.html"));
}

QUrl THelpFiles::GetHelpTopicUrl(const QString& topic) const {
    QUrl url = QUrl::fromLocalFile(GetHelpGuide());
    // Set as a fragment, since a "#" inside the local path would be taken as part of the file
    // name.
    if (!topic.isEmpty())
        url.setFragment(topic);
    return url;
}

QString THelpFiles::GetTipFile() const {
    return InRoot(QStringLiteral("data/halvaro.tip"));
}

QString THelpFiles::GetVideoDemoNeeds() const {
    if (m_root.isEmpty())
        return kNeedsRoot;
    const QString program = NeedsFile(GetVideoDemoProgram());
    return program.isEmpty() ? NeedsFile(GetVideoDemoData()) : program;
}

QString THelpFiles::GetManualNeeds(const QString& name) const {
    return m_root.isEmpty() ? kNeedsRoot : NeedsFile(GetManual(name));
}

QString THelpFiles::GetHelpGuideNeeds() const {
    return m_root.isEmpty() ? kNeedsRoot : NeedsFile(GetHelpGuide());
}

QString THelpFiles::GetTipFileNeeds() const {
    return m_root.isEmpty() ? kNeedsRoot : NeedsFile(GetTipFile());
}

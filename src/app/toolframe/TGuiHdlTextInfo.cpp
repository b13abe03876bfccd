/*
 * Derives names from the stored file text on each call and compares locations by file.
 */
#include "app/toolframe/TGuiHdlTextInfo.h"

#include "app/gui_util/PathUtil.h"

QString TGuiHdlTextInfo::GetFileName() const {
    return m_file.mid(FindLastSeparator(m_file) + 1);
}

QString TGuiHdlTextInfo::GetPath(bool quote) const {
    return ConvertPathSeparators(m_file, u'\\', u'/', quote);
}

// A reversed range such as 5 to 4 matches no file.
bool TGuiHdlTextInfo::IsForFile(const QString& path) const {
    return !m_file.isEmpty() && m_lastLine >= m_firstLine && IsSamePath(m_file, path);
}

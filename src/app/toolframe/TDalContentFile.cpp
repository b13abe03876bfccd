#include "app/toolframe/TDalContentFile.h"

TDalContentFile::TDalContentFile(const QString& path) : m_path(path) {
    m_path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString TDalContentFile::GetName() const {
    return m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
}

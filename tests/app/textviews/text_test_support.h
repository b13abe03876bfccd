#pragma once

#include "app/docview/THVRTemplateStrings.h"
#include "app/docview/test_host.h"
#include "app/textviews/StandardTemplates.h"
#include "app/textviews/TLanguageManager.h"
#include "common/qt_printers.h"
#include "common/test_environment.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace text_test {

// The shipped language files, registered under their names.
inline void UseShippedLanguages() {
    RegisterEditorLanguages();
    TLanguageManager::Instance().SetDataFolder(QStringLiteral(HALVARO_INSTALL_ROOT "/data"));
}

inline QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(bytes);
    return path;
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString ScratchDir(const char* prefix) {
    return QString::fromStdString(halvaro_test::MakeScratchDir(prefix));
}

// A main window with the program's own templates: text documents open as
// they do in the program.
class TextHost : public docview_test::TestHost {
public:
    TextHost() {
        UseShippedLanguages();
        history = RegisterStandardTemplates(documents);
    }
    THVRMultiDocTemplate* history = nullptr;
};

} // namespace text_test

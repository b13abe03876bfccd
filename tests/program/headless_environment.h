#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of a program run nobody watches: the offscreen platform and
// settings folders (the machine-wide ones too) below home, no install root
// from outside.
inline QProcessEnvironment HeadlessEnvironment(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_CONFIG_DIRS", home + "/system");
    environment.insert("HOME", home);
    environment.remove("QUASMIR");
    return environment;
}

/*
 * Checks that replacing a file is all or nothing: the new text arrives whole or the old file
 * stays. A lowered file size limit plays the full disk, and each writer in a table goes through
 * the same two steps, a small write that succeeds and a large one that must fail. The other tests
 * compare the permissions of a replaced file and of a new one.
 */
#include "app/gui_util/IniFile.h"
#include "app/gui_util/ReplaceFile.h"
#include "app/gui_util/TPrivateProfile.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/textviews/TSECEdit.h"
#include "common/test_environment.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets the process write only a few hundred bytes into any file while it
// lives: the disk "fills up" part-way through a write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Only the soft limit is lowered afterwards. A process may raise that again up to its hard
        // limit without special rights, which the destructor relies on.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the writer can report, so this has to come before the
        // limit is set.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        // The limit goes first, while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

// Gives writers with different signatures one common call that returns success.
struct Writer {
    const char* name;
    std::function<bool(const QString& path, const QByteArray& text)> write;
};

// Every writer that replaces a whole file keeps the old file when the new
// text does not fully reach the disk, and leaves no working copy behind.
TEST(ReplaceFile, ShortWriteKeepsTheOldFileForEveryWriter) {
    TRecordingMessageReporter reporter;
    const Writer writers[] = {
        {"ReplaceFileContents",
         [](const QString& path, const QByteArray& text) {
             QString error;
             const bool ok = ReplaceFileContents(path, text, error);
             // The error text has to be set exactly when the call fails.
             EXPECT_EQ(ok, error.isEmpty());
             return ok;
         }},
        {"TPrivateProfile::Save",
         [](const QString& path, const QByteArray& text) {
             return TPrivateProfile(QString::fromLatin1(text)).Save(path);
         }},
        {"WriteIniFile",
         [](const QString& path, const QByteArray& text) {
             TIniSectionTable sections;
             sections[QStringLiteral("S")][QStringLiteral("k")] = QString::fromLatin1(text);
             return WriteIniFile(path, sections, false, QString());
         }},
        {"TSECEdit::WriteFile (saving a text window)",
         [](const QString& path, const QByteArray& text) {
             TSECEdit model;
             model.SetText(QString::fromLatin1(text));
             QString error;
             return model.WriteFile(path, error);
         }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString dir = QString::fromStdString(halvaro_test::MakeScratchDir("replace"));
        const QString path = dir + QStringLiteral("/keep.ini");
        ASSERT_TRUE(writer.write(path, "[S]\r\nk=old\r\n"));
        // Read back from the disk, because the writers store the same text in different forms;
        // WriteIniFile puts it into a value, for example.
        const QByteArray old = ReadAll(path);
        bool written = true;
        {
            // The limit holds for the whole process, so it lives only for this one write. The 4096
            // bytes pass 256 part-way through.
            FileSizeLimit limit(256);
            written = writer.write(path, QByteArray(4096, 'x'));
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadAll(path), old);
        // Hidden entries are listed too, since a working copy may have a name that starts with a
        // dot.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.ini")});
    }
}

TEST(ReplaceFile, KeepsThePermissionsOfTheReplacedFile) {
    const QString path = QString::fromStdString(halvaro_test::MakeScratchDir("replace")) + "/script.tcl";
    QString error;
    ASSERT_TRUE(ReplaceFileContents(path, "old\n", error));
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // A newly created file normally has no execute bit, so the bit survives only if the
    // replacement takes it over from the old file.
    ASSERT_TRUE(QFile::setPermissions(path, executable));
    ASSERT_TRUE(ReplaceFileContents(path, "new\n", error));
    EXPECT_EQ(ReadAll(path), "new\n");
    // Masked to the owner's bits, because Qt also reports separate flags for the current user.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ExeOwner | QFile::WriteOwner | QFile::ReadOwner),
              executable);
}

TEST(ReplaceFile, ANewFileIsReadableAsAPlainlyCreatedOne) {
    const QString dir = QString::fromStdString(halvaro_test::MakeScratchDir("permissions"));
    const QString plain = dir + "/plain.txt";
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    ASSERT_TRUE(ReplaceFileContents(dir + "/new.ini", "x", error)) << error.toStdString();
    // Compared with a plain file instead of a fixed mode, since the process's umask decides the
    // mode. A temporary file open to its owner alone would show up here.
    EXPECT_EQ(QFile(dir + "/new.ini").permissions(), QFile(plain).permissions());
}

} // namespace

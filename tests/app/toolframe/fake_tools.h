#pragma once

#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalContentFile.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalMessage.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace toolframe_test {

// A design object without the design database: a name, a path, a kind and the view that holds it.
class FakeContent : public TDalContentBase {
public:
    enum Kind { Library, Cell, View, Instance, Net, Port, Pin, LibrarySet };

    // The name is what follows the last "/": "/work/top/INTERFACE/u1" gives "u1". A path without
    // "/" gives lastIndexOf -1, so mid(0) keeps all of it.
    FakeContent(const QString& path, Kind kind, FakeContent* view = nullptr, int kindCode = 0)
        : m_kind(kind), m_view(view), m_kindCode(kindCode) {
        // Each fake serves as its own engine object, so two fakes with equal paths still have
        // different ones.
        SetEngineObject(this);
        SetName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        SetPath(path);
    }

    bool IsValid() const override { return m_valid; }
    int GetKindCode() const override { return m_kindCode; }
    bool IsLibset() const override { return m_kind == LibrarySet; }
    bool IsLibrary() const override { return m_kind == Library; }
    bool IsCell() const override { return m_kind == Cell; }
    bool IsView() const override { return m_kind == View; }
    bool IsInstance() const override { return m_kind == Instance; }
    bool IsNet() const override { return m_kind == Net; }
    bool IsPort() const override { return m_kind == Port; }
    bool IsPin() const override { return m_kind == Pin; }
    TDalContentBase* GetContextObject() const override { return m_view; }

    void SetValid(bool valid) { m_valid = valid; }

private:
    Kind m_kind;
    // Not owned; the view must outlive the contents that refer to it. Null means no context
    // object.
    FakeContent* m_view;
    int m_kindCode;
    bool m_valid = true;
};

// Where the received messages of all fake tools are written, "<tool name>:<kind>".
inline QStringList& Journal() {
    // One list for the whole program, even when several test files include this header. Nothing
    // here empties it, so entries of earlier tests stay until a test clears them.
    static QStringList journal;
    return journal;
}

// A tool that records what it hears and answers as told.
class RecordingTool : public TDalToolBase {
public:
    // Named kind + "::" + path.
    RecordingTool(const QString& kind, const QString& path, int answer = 1)
        : TDalToolBase(QString(), kind), m_answer(answer) {
        SetPathText(path);
    }
    ~RecordingTool() override { Journal().append(QStringLiteral("deleted ") + GetName()); }

    int HandleMessage(TDalMessage& message) override {
        // Written before the callback runs, so messages that the callback sends to other fakes
        // appear after this entry.
        Journal().append(GetName() + QLatin1Char(':') + QString::number(message.GetKind()));
        if (onMessage) {
            onMessage(message);
        }
        return m_answer;
    }
    int OnRegister() override { return registerAnswer; }
    int OnUnregister() override {
        Journal().append(QStringLiteral("unregister ") + GetName());
        return 1;
    }

    // Optional; an empty std::function would throw when called, hence the check in HandleMessage.
    std::function<void(TDalMessage&)> onMessage;
    int registerAnswer = 1;

private:
    int m_answer;
};

// A factory that records what it hears, makes recording tools and claims
// files of one extension.
class RecordingFactory : public TDalFactory {
public:
    explicit RecordingFactory(const QString& name, const QString& claimedExtension = QString())
        : TDalFactory(name), m_extension(claimedExtension) {}

    int HandleMessage(TDalMessage& message) override {
        Journal().append(GetName() + QLatin1Char(':') + QString::number(message.GetKind()) +
                         QLatin1Char(':') + message.GetText());
        // With ".v" as the extension, a kind 3 message with the text "/work/top.v" is claimed by
        // putting this factory's address in payload 0; "/work/top.V" is not, as the comparison
        // heeds case. The isEmpty check matters because every text ends with an empty string.
        if (message.GetKind() == 3 && !m_extension.isEmpty() && message.GetText().endsWith(m_extension)) {
            message.SetPayload(0, reinterpret_cast<std::intptr_t>(this));
        }
        return answer;
    }
    TDalToolBase* CreateTool(TDalContentBase* content, int, int) override {
        // Null content is allowed and gives the tool an empty path.
        auto* tool = new RecordingTool(GetNameField(), content != nullptr ? content->GetPath() : QString());
        tool->registerAnswer = toolRegisterAnswer;
        return tool;
    }
    TDalToolBase* CreateToolForContent(TDalContentFile* content, int, int) override {
        // Content must not be null here, and the tool keeps its default register answer of 1.
        return new RecordingTool(GetNameField(), content->GetPath());
    }
    bool InitFactory() override {
        Journal().append(QStringLiteral("init ") + GetName());
        return true;
    }
    void ShutdownFactory() override { Journal().append(QStringLiteral("shutdown ") + GetName()); }

    int answer = 1;
    int toolRegisterAnswer = 1;

private:
    QString m_extension;
};

} // namespace toolframe_test

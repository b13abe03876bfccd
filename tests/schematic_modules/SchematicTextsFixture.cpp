/*
 * Opens the texts design and a windowless widget for each test and passes commands on through
 * Send, which logs them before the widget answers. Lookups go through top, so they need SetUp to
 * have run. Setting refuseOnce fakes a refusal that the widget itself does not see.
 */
#include "SchematicTextsFixture.h"

#include "design/content/TDalContentPortBus.h"

void SchematicTextsTest::SetUp() {
    DesignTest::SetUp();
    ReadFixture(QStringLiteral("texts.v"), QStringLiteral("texts"));
    top = View(QStringLiteral("texts"));
    ASSERT_NE(top, nullptr);
    widget.SetDisplay(&scene);
    scene.SetClientSize(QSize(1000, 800));
    ASSERT_TRUE(widget.Run(QStringLiteral("module new test")).ok);
}

bool SchematicTextsTest::Send(const QString& command, QString* answer) {
    sent << command;
    // Cleared before returning, so a resend of the same command reaches the widget. The faked
    // refusal is logged in sent but not in refused.
    if (!refuseOnce.isEmpty() && command.startsWith(refuseOnce)) {
        refuseOnce.clear();
        return false;
    }
    const schematic::CommandResult result = widget.Run(command);
    if (answer != nullptr)
        *answer = result.answer;
    if (!result.ok && !command.startsWith(QStringLiteral("search ")))
        refused << command + QStringLiteral(" -> ") + result.answer;
    return result.ok;
}

TDalContentInstance* SchematicTextsTest::Instance(const QString& name) const {
    return top->FindInstance(name, nullptr, false);
}

TDalContentPort* SchematicTextsTest::Port(const QString& name) const {
    return top->FindPort(name, false);
}

TDalContentPortBus* SchematicTextsTest::PortBus(const QString& name) const {
    return top->FindPortBus(name, false);
}

QStringList SchematicTextsTest::SentStartingWith(const QString& prefix) const {
    QStringList matching;
    for (const QString& command : sent)
        if (command.startsWith(prefix))
            matching << command;
    return matching;
}

/*
 * Puts the demonstration design into the flow bar and plays the user's part on the constraint
 * pages. ReadDemoDesign comes first, since it reads the design and announces it; a test then shows
 * a page and sends it keys and clicks. Each input helper ends by processing events, so queued
 * updates have run before the caller compares texts.
 */
#include "DemoDesignFixture.h"

#include "design/content/ContentLookup.h"
#include "flow/base/TFlowPage.h"
#include "options/TFileOptions.h"
#include "options/TFormatOptions.h"
#include "options/TOptions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

void DemoDesignTest::ReadDemoDesign() {
    ChooseTechnology("Lattice", "iCE40");
    for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        AddDemoFile(file);
    // The top the elaboration starts from, as the Verilog Options page gives it.
    Options().GetFileOptions().m_verilog->GetOption(0).SetText(QStringLiteral("demo_top"));
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(bar->Read(false, false)) << TranscriptLines().join('\n').toStdString();
    ASSERT_NE(GetPresentDesignContent(), nullptr);
    SendDesignChanged();
}

TGlobalConOptions& DemoDesignTest::GlobalOptions() {
    return Options().GetGlobalConOptions();
}

void DemoDesignTest::ShowPage(TFlowPage& page) {
    page.resize(520, 420);
    page.Create();
    page.show();
    page.OnSetActive();
    QCoreApplication::processEvents();
}

void DemoDesignTest::TypeInto(QWidget* edit, const QString& text) {
    ASSERT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
    ASSERT_TRUE(edit->isEnabled());
    // With everything selected, the first key replaces the old text instead of adding to it.
    qobject_cast<QLineEdit*>(edit)->selectAll();
    QTest::keyClicks(edit, text);
    QCoreApplication::processEvents();
}

void DemoDesignTest::ClearField(QWidget* edit) {
    ASSERT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
    qobject_cast<QLineEdit*>(edit)->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QCoreApplication::processEvents();
}

void DemoDesignTest::Click(QWidget* button) {
    ASSERT_NE(qobject_cast<QAbstractButton*>(button), nullptr);
    qobject_cast<QAbstractButton*>(button)->click();
    QCoreApplication::processEvents();
}

// Empty when no command was echoed yet; lines keep transcript order.
QStringList DemoDesignTest::EchoedLines() const {
    QStringList lines;
    for (const QString& line : Transcript().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("->")))
            lines << line;
    return lines;
}

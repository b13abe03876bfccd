#pragma once

#include "design/DesignFixture.h"
#include "schematic/TNLViewSymbols.h"
#include "schematic/TNLViewTexts.h"
#include "widgets/schematic/model/CommandInterpreter.h"
#include "widgets/schematic/model/Document.h"
#include "widgets/schematic/scene/SchematicScene.h"

#include <QStringList>

// The fixture design read by the engine, with the texts and symbols of one
// module whose commands reach a real widget model (without a window). Every
// command sent is recorded with the widget's verdict.
class SchematicTextsTest : public DesignTest {
protected:
    void SetUp() override;

    bool Send(const QString& command, QString* answer);
    // The instance of the top view with this name (exact).
    TDalContentInstance* Instance(const QString& name) const;
    // Texts of the top view's instances and ports by name.
    TDalContentPort* Port(const QString& name) const;
    TDalContentPortBus* PortBus(const QString& name) const;
    // Only the commands beginning with the prefix.
    QStringList SentStartingWith(const QString& prefix) const;
    // The commands the widget refused, searches left out.
    QStringList Refused() const { return refused; }

    TDalContentView* top = nullptr;
    TNLViewTextContext context;
    TNLViewTexts texts{context};
    TNLViewSymbols symbols{texts,
                           [this](const QString& command, QString* answer) { return Send(command, answer); }};
    schematic::Document document;
    schematic::CommandInterpreter widget{document};
    schematic::SchematicScene scene{document};
    QStringList sent;
    QStringList refused;
    // A command beginning with this text is refused once, as a widget might.
    QString refuseOnce;
};

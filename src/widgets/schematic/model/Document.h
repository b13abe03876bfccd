#pragma once

#include "widgets/schematic/model/Module.h"
#include "widgets/schematic/model/Properties.h"

#include <memory>
#include <vector>

namespace schematic {

// A mouse event bound to an action: "stroke-N-1 -action goup -echo_type line
// -echo_text {go up}".
struct Binding {
    QString event;
    QString action;
    QString echoType;
    QString echoText;
};

// Everything the widget holds: its modules (one current), grey mode,
// bindings and properties.
class Document {
public:
    Properties& Props() { return properties_; }
    const Properties& Props() const { return properties_; }

    Module* Current() const { return current_; }
    void SetCurrent(Module* module) { current_ = module; }
    Module* Find(const QString& name) const;
    // An existing module of that name is emptied and reused.
    Module& Create(const QString& name);
    bool Delete(const QString& name);
    // Whether the module is one of this document's (never reads a deleted one).
    bool Holds(const Module* module) const;
    QStringList Names() const;

    bool Grey() const { return grey_; }
    void SetGrey(bool grey) { grey_ = grey; }

    const QVector<Binding>& Bindings() const { return bindings_; }
    // A binding of the same event (any case) is replaced.
    void Bind(const Binding& binding);
    const Binding* FindBinding(const QString& event) const;

private:
    Properties properties_;
    std::vector<std::unique_ptr<Module>> modules_;
    Module* current_ = nullptr;
    bool grey_ = false;
    QVector<Binding> bindings_;
};

} // namespace schematic

/*
 * Keeps the modules, the current one and the event bindings. Modules are owned here through unique
 * pointers and found by name in a linear search; callers hold plain pointers, which end with
 * Delete.
 */
#include "widgets/schematic/model/Document.h"

namespace schematic {

Module* Document::Find(const QString& name) const {
    for (const auto& module : modules_)
        if (module->Name() == name)
            return module.get();
    return nullptr;
}

// Compares addresses only and never reads through the pointer.
bool Document::Holds(const Module* module) const {
    for (const auto& held : modules_)
        if (held.get() == module)
            return true;
    return false;
}

Module& Document::Create(const QString& name) {
    if (Module* existing = Find(name)) {
        // The emptied module keeps its address and place in the list, so pointers to it stay
        // valid.
        existing->Clear();
        return *existing;
    }
    modules_.push_back(std::make_unique<Module>(name));
    return *modules_.back();
}

bool Document::Delete(const QString& name) {
    for (auto it = modules_.begin(); it != modules_.end(); ++it) {
        if ((*it)->Name() != name)
            continue;
        // Must come before the erase, which destroys the module and would leave current_ dangling.
        if (current_ == it->get())
            current_ = nullptr;
        modules_.erase(it);
        return true;
    }
    return false;
}

QStringList Document::Names() const {
    QStringList names;
    for (const auto& module : modules_)
        names << module->Name();
    return names;
}

void Document::Bind(const Binding& binding) {
    for (Binding& existing : bindings_) {
        // Event names differing only in case share one binding.
        if (existing.event.compare(binding.event, Qt::CaseInsensitive) == 0) {
            existing = binding;
            return;
        }
    }
    bindings_ << binding;
}

// The pointer leads into the list, so a later Bind may overwrite or move what it points to.
const Binding* Document::FindBinding(const QString& event) const {
    for (const Binding& binding : bindings_)
        if (binding.event.compare(event, Qt::CaseInsensitive) == 0)
            return &binding;
    return nullptr;
}

} // namespace schematic

#pragma once

#include <utility>

// The one process-wide object of an interface, installed by whoever provides
// it (the main frame, the design layer, a test) and found by its users without
// a link to the provider. Not owned. Install answers the object it replaces,
// so a caller can put that one back.
template <class Interface> class TInstalledService {
public:
    static Interface* Current() { return s_installed; }
    static Interface* Install(Interface* service) { return std::exchange(s_installed, service); }

private:
    static inline Interface* s_installed = nullptr;
};

#pragma once

#include <algorithm>
#include <vector>

// Functions a higher layer adds before start-up so that start-up can run
// them on an object of a lower layer; adding one twice keeps one.
template <class Target> class TInstallerList {
public:
    using Installer = void (*)(Target& target);

    void Add(Installer installer) {
        if (std::find(m_installers.begin(), m_installers.end(), installer) == m_installers.end())
            m_installers.push_back(installer);
    }

    void Run(Target& target) const {
        for (Installer installer : m_installers)
            installer(target);
    }

private:
    std::vector<Installer> m_installers;
};

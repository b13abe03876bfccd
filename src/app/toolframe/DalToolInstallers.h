#pragma once

class TDalManager;

// The tool factories of the higher layers reach the registry through the
// installers those layers add before start-up (a repeat is ignored); start-up
// runs them once the registry and the content store exist, before the
// document templates are collected.
using TDalToolInstaller = void (*)(TDalManager& manager);
void AddDalToolInstaller(TDalToolInstaller installer);
void InstallDalTools(TDalManager& manager);

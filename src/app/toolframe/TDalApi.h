#pragma once

#include "app/toolframe/TDalToolBase.h"

// A named service object other parts fetch by name ("API Database", "API
// Constraint", "API Crossprobe"); registered under its name field.
class TDalApi : public TDalToolBase {
public:
    explicit TDalApi(const QString& name) : TDalToolBase(name, QStringLiteral("API")) {}

    virtual bool IsAvailable() { return true; }
    virtual bool Release() { return true; }
};

// Holds an available API for the life of a stack frame and releases it at the end.
class TDalApiRef {
public:
    // NULL without a registry or without an available API of that name.
    explicit TDalApiRef(const QString& name);
    ~TDalApiRef();
    TDalApiRef(const TDalApiRef&) = delete;
    TDalApiRef& operator=(const TDalApiRef&) = delete;

    TDalApi* Get() const { return m_api; }
    TDalApi* operator->() const { return m_api; }
    explicit operator bool() const { return m_api != nullptr; }

private:
    TDalApi* m_api;
};
